// What list boxes and combo boxes answer about themselves (the style hooks paint them from these
// answers) and their window styles, with the platform's numbers.
//
// Our own convention for texts: LB_GETTEXT and CB_GETLBTEXT take a String* in lParam that
// receives the item's text, and return its length in characters (LB_ERR for a bad index).
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// ---- List boxes ------------------------------------------------------------------------------
inline constexpr Cardinal LB_SETSEL = 0x0185,      // wParam select; lParam index (-1: every item)
    LB_SETCURSEL = 0x0186,                         // wParam index
    LB_GETSEL = 0x0187,                            // wParam index; > 0 when selected
    LB_GETCURSEL = 0x0188,                         // the selected item (single selection), else LB_ERR
    LB_GETTEXT = 0x0189,                           // wParam index; lParam String*
    LB_GETTEXTLEN = 0x018A,                        // wParam index
    LB_GETCOUNT = 0x018B,                          //
    LB_GETTOPINDEX = 0x018E,                       //
    LB_GETSELCOUNT = 0x0190,                       // LB_ERR for a single-selection list
    LB_SETTOPINDEX = 0x0197,                       // wParam index
    LB_GETITEMRECT = 0x0198,                       // wParam index; lParam TRect* (client coordinates)
    LB_SETCARETINDEX = 0x019E,                     // wParam index
    LB_GETCARETINDEX = 0x019F,                     // the focused item
    LB_GETITEMHEIGHT = 0x01A1,                     // wParam index
    LB_ITEMFROMPOINT = 0x01A9;                     // lParam client point; LB_ERR outside the items
inline constexpr LRESULT LB_ERR = -1;

inline constexpr Cardinal LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_MULTIPLESEL = 0x0008,
                          LBS_OWNERDRAWFIXED = 0x0010, LBS_OWNERDRAWVARIABLE = 0x0020, LBS_HASSTRINGS = 0x0040,
                          LBS_NOINTEGRALHEIGHT = 0x0100, LBS_EXTENDEDSEL = 0x0800;


// ---- Combo boxes -----------------------------------------------------------------------------
inline constexpr Cardinal CB_GETCOUNT = 0x0146,  //
    CB_GETCURSEL = 0x0147,                       // the selected item, else CB_ERR
    CB_GETLBTEXT = 0x0148,                       // wParam index; lParam String*
    CB_GETLBTEXTLEN = 0x0149,                    // wParam index
    CB_SETCURSEL = 0x014E,                       // wParam index
    CB_SHOWDROPDOWN = 0x014F,                    // wParam open
    CB_GETITEMHEIGHT = 0x0154,                   // wParam -1: the height of the face (the selection field)
    CB_GETDROPPEDSTATE = 0x0157,                 // non-zero while the list is open
    CB_GETDROPPEDWIDTH = 0x015F;                 //
inline constexpr LRESULT CB_ERR = -1;

inline constexpr Cardinal CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003,
                          CBS_OWNERDRAWFIXED = 0x0010, CBS_OWNERDRAWVARIABLE = 0x0020, CBS_AUTOHSCROLL = 0x0040,
                          CBS_SORT = 0x0100, CBS_HASSTRINGS = 0x0200;
// The kind bits of a combo box's style (simple, drop-down, drop-down list).
inline constexpr Cardinal CBS_KINDMASK = 0x0003;


}  // namespace vcl
