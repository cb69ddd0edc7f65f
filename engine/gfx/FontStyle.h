#pragma once

namespace gfx
{
// The application's text styles. Other code names a style by its number, so the values are
// fixed; several numbers give the same font and are kept apart all the same.
enum class FontStyle : int
{
    style0 = 0, style1, style2, style3, style4, style5, style6, style7, style8, style9,
    style10, style11, style12, style13, style14, style15, style16, style17, style18, style19,
    style20, style21, style22, style23, style24, style25, style26
};

constexpr FontStyle fontStyle (int number) { return static_cast<FontStyle> (number); }
} // namespace gfx
