#pragma once

// One flat palette for every picture, so that icons drawn by different
// functions still look like one set.
namespace Palette {

constexpr const char *blue = "#1e88e5";
constexpr const char *blueDark = "#0d47a1";
constexpr const char *red = "#e53935";
constexpr const char *redDark = "#b71c1c";
constexpr const char *green = "#43a047";
constexpr const char *greenDark = "#1b5e20";
constexpr const char *orange = "#fb8c00";
constexpr const char *orangeDark = "#e65100";
constexpr const char *amber = "#ffb300";
constexpr const char *teal = "#00897b";
constexpr const char *purple = "#8e24aa";
constexpr const char *slate = "#546e7a";
constexpr const char *slateDark = "#263238";
constexpr const char *grey = "#90a4ae";
constexpr const char *light = "#eceff1";
constexpr const char *white = "#ffffff";
constexpr const char *night = "#0f2233";

} // namespace Palette
