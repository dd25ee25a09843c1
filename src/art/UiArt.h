#pragma once
// UiArt: menus, pop-ups and every generic widget picture (set "ui"). Sizes are canvas pixels,
// pivots at the centre.
//
// Text buttons (the scene writes the word over them):
//   "btn_green" "btn_orange" "btn_blue" "btn_red" "btn_grey"               300 x 86
//   "btn_small_green" "btn_small_orange" "btn_small_blue" "btn_small_red"  180 x 66
// Labelled buttons (word drawn in):
//   "btn_play" "btn_quick_match" "btn_tournament" "btn_resume" "btn_quit" "btn_yes" "btn_no"
//   "btn_ok" "btn_continue" "btn_retry" "btn_next" "btn_cancel" "btn_watch" "btn_buy"
// Round icon buttons, 88 x 88:
//   "icon_play" "icon_back" "icon_close" "icon_info" "icon_remove_ads" "icon_rate"
//   "icon_music_on" "icon_music_off" "icon_sound_on" "icon_sound_off"
//   "icon_commentary_on" "icon_commentary_off" "icon_home" "icon_retry" "icon_share"
//   "icon_add" "icon_store" "icon_settings" "icon_video" "icon_trophy"
//   "icon_close_small" (56 x 56, for pop-up corners)
// Tabs: "tab_selected", "tab_unselected" (240 x 70)
// Toggles: "toggle_on", "toggle_off" (100 x 52); "slider_knob" (56 x 56, a slider's handle)
// Panels: "panel_large" (500 x 720), "panel_medium" (480 x 440), "popup" (440 x 300, with a
//   header band 64 high), "header_ribbon" (440 x 80 page title ribbon), "overlay_dim" (a
//   translucent black square to stretch over the screen behind a pop-up)
// Rows and slots: "row_plate", "row_plate_alt", "row_highlight" (480 x 64: table and list
//   rows), "logo_frame" (124 x 124 socket for a team logo), "logo_selected" (136 x 136 ring
//   round the chosen logo), "vs_badge" (96 x 96)
// Progress: "progress_frame" (420 x 40) + "progress_fill" (408 x 28, fills left to right),
//   "bar_frame_small" (220 x 22) + "bar_fill_small" (212 x 14), "spinner" (72 x 72, turn it),
//   "textbox" (420 x 64)
// Little things: "star" (40 x 40), "coin" (44 x 44), "tick" (48 x 48, a selected item's check),
//   "pw_slot" (60 x 60 socket for an active power-up on the HUD), "icon_bat_small" and
//   "icon_ball_small" (44 x 44, beside the batting and bowling strength bars)
// Challenge end: "heading_win" ("YOU WON!"), "heading_lose" ("YOU LOST"), 460 x 130
// Store packages, 150 x 150 chests: "pack_gold" "pack_silver" "pack_iron" "pack_ball_action"
//   "pack_all"
// Screens: "splash_logo" (440 x 320: the game's ball-and-bat emblem with the word "Crease"),
//   "app_icon" (192 x 192)
//
// Backdrop() is a set of its own (set "backdrop"): "menu_bg" (540 x 960, the stadium at dusk),
// behind the loading screens and the menu. The match does not show it, and as a set of its own
// it is not kept (2 MB) while the match plays. A scene's preparation draws it in the same maker
// as Get() (each maker is a step of the loading screen, so the steps stay as they were).
#include "art/SpriteSet.h"

class UiArt {
public:
    static const SpriteSet& Get();
    static const SpriteSet& Backdrop();
};
