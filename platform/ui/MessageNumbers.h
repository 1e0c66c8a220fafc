// Message numbers and the codes carried in message parameters, with the platform's values.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// ---- Window messages ------------------------------------------------------------------------
inline constexpr Cardinal WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
                          WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
                          WM_ENABLE = 0x000A, WM_SETREDRAW = 0x000B, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
                          WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012,
                          WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015, WM_SHOWWINDOW = 0x0018,
                          WM_SETTINGCHANGE = 0x001A, WM_WININICHANGE = 0x001A, WM_FONTCHANGE = 0x001D,
                          WM_ACTIVATEAPP = 0x001C, WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020,
                          WM_MOUSEACTIVATE = 0x0021, WM_GETMINMAXINFO = 0x0024, WM_DRAWITEM = 0x002B,
                          WM_MEASUREITEM = 0x002C, WM_DELETEITEM = 0x002D, WM_VKEYTOITEM = 0x002E,
                          WM_CHARTOITEM = 0x002F, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031,
                          WM_COMPAREITEM = 0x0039, WM_WINDOWPOSCHANGING = 0x0046,
                          WM_WINDOWPOSCHANGED = 0x0047, WM_NOTIFY = 0x004E, WM_HELP = 0x0053,
                          WM_CONTEXTMENU = 0x007B, WM_STYLECHANGING = 0x007C, WM_STYLECHANGED = 0x007D,
                          WM_GETICON = 0x007F, WM_SETICON = 0x0080, WM_NCCREATE = 0x0081,
                          WM_NCDESTROY = 0x0082, WM_NCCALCSIZE = 0x0083, WM_NCHITTEST = 0x0084,
                          WM_NCPAINT = 0x0085, WM_NCACTIVATE = 0x0086, WM_GETDLGCODE = 0x0087,
                          WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2,
                          WM_NCLBUTTONDBLCLK = 0x00A3, WM_NCRBUTTONDOWN = 0x00A4, WM_NCRBUTTONUP = 0x00A5,
                          WM_KEYFIRST = 0x0100, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
                          WM_DEADCHAR = 0x0103, WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105,
                          WM_SYSCHAR = 0x0106, WM_SYSDEADCHAR = 0x0107, WM_UNICHAR = 0x0109,
                          WM_KEYLAST = 0x0109, WM_IME_STARTCOMPOSITION = 0x010D,
                          WM_IME_ENDCOMPOSITION = 0x010E, WM_IME_COMPOSITION = 0x010F, WM_INITDIALOG = 0x0110,
                          WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114,
                          WM_VSCROLL = 0x0115, WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117,
                          WM_MENUSELECT = 0x011F, WM_MENUCHAR = 0x0120, WM_ENTERIDLE = 0x0121,
                          WM_CTLCOLORMSGBOX = 0x0132, WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134,
                          WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORDLG = 0x0136, WM_CTLCOLORSCROLLBAR = 0x0137,
                          WM_CTLCOLORSTATIC = 0x0138, WM_MOUSEFIRST = 0x0200, WM_MOUSEMOVE = 0x0200,
                          WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
                          WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206,
                          WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
                          WM_MOUSEWHEEL = 0x020A, WM_XBUTTONDOWN = 0x020B, WM_XBUTTONUP = 0x020C,
                          WM_XBUTTONDBLCLK = 0x020D, WM_MOUSEHWHEEL = 0x020E, WM_MOUSELAST = 0x020E,
                          WM_PARENTNOTIFY = 0x0210, WM_ENTERMENULOOP = 0x0211, WM_EXITMENULOOP = 0x0212,
                          WM_SIZING = 0x0214, WM_CAPTURECHANGED = 0x0215, WM_MOVING = 0x0216,
                          WM_ENTERSIZEMOVE = 0x0231, WM_EXITSIZEMOVE = 0x0232, WM_IME_SETCONTEXT = 0x0281,
                          WM_IME_NOTIFY = 0x0282, WM_IME_CHAR = 0x0286, WM_MOUSEHOVER = 0x02A1,
                          WM_MOUSELEAVE = 0x02A3, WM_DPICHANGED = 0x02E0, WM_CUT = 0x0300, WM_COPY = 0x0301,
                          WM_PASTE = 0x0302, WM_CLEAR = 0x0303, WM_UNDO = 0x0304, WM_PRINT = 0x0317,
                          WM_PRINTCLIENT = 0x0318, WM_THEMECHANGED = 0x031A, WM_USER = 0x0400,
                          WM_APP = 0x8000;

// What a status bar answers about its parts (the style hooks paint them from these). Our own
// convention for the text: lParam points at a String that receives it.
inline constexpr Cardinal SB_GETTEXT = WM_USER + 2,  // wParam part; lParam String*; returns the length
    SB_GETPARTS = WM_USER + 6,                       // returns the number of parts shown
    SB_GETRECT = WM_USER + 10,                       // wParam part; lParam TRect* (client coordinates)
    SB_ISSIMPLE = WM_USER + 14;                      // non-zero: one simple text across the bar

// What a track bar answers about its position (the style hooks draw the thumb from these).
inline constexpr Cardinal TBM_GETPOS = WM_USER, TBM_GETRANGEMIN = WM_USER + 1, TBM_GETRANGEMAX = WM_USER + 2;

// ---- Edit and button messages ---------------------------------------------------------------
inline constexpr Cardinal EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_GETRECT = 0x00B2, EM_SETRECT = 0x00B3,
                          EM_SETRECTNP = 0x00B4, EM_SCROLL = 0x00B5, EM_LINESCROLL = 0x00B6,
                          EM_SCROLLCARET = 0x00B7, EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9,
                          EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1,
                          EM_REPLACESEL = 0x00C2, EM_GETLINE = 0x00C4, EM_LIMITTEXT = 0x00C5,
                          EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_LINEFROMCHAR = 0x00C9,
                          EM_SETPASSWORDCHAR = 0x00CC, EM_EMPTYUNDOBUFFER = 0x00CD,
                          EM_GETFIRSTVISIBLELINE = 0x00CE, EM_SETREADONLY = 0x00CF,
                          EM_GETPASSWORDCHAR = 0x00D2, EM_SETMARGINS = 0x00D3, EM_GETMARGINS = 0x00D4,
                          EM_POSFROMCHAR = 0x00D6, EM_CHARFROMPOS = 0x00D7, BM_GETCHECK = 0x00F0,
                          BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
                          BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5;

// Button notification codes (high word of WM_COMMAND's wParam) and check states.
inline constexpr Word BN_CLICKED = 0, BN_PAINT = 1, BN_HILITE = 2, BN_UNHILITE = 3, BN_DISABLE = 4,
                      BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7;
// Two kinds of value share this line. BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE are
// mutually exclusive check states, the only answers of BM_GETCHECK and the argument of
// BM_SETCHECK. BST_PUSHED and BST_FOCUS are independent bits that BM_GETSTATE adds on top of the
// check state. For example, a checked button that is held down and has the focus reports 1 | 4 | 8
// = 13. Mask that answer with 3 to get its check state (13 & 3 = 1, checked), and test the other
// two with a bitwise and. Don't compare the whole answer to a single name.
inline constexpr Integer BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4,
                         BST_FOCUS = 8;

// ---- The platform's control messages --------------------------------------------------------
inline constexpr Cardinal CM_BASE = 0xB000, CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1,
                          CM_GOTFOCUS = CM_BASE + 2, CM_LOSTFOCUS = CM_BASE + 3, CM_CANCELMODE = CM_BASE + 4,
                          CM_DIALOGKEY = CM_BASE + 5, CM_DIALOGCHAR = CM_BASE + 6,
                          CM_FOCUSCHANGED = CM_BASE + 7, CM_PARENTFONTCHANGED = CM_BASE + 8,
                          CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_HITTEST = CM_BASE + 10,
                          CM_VISIBLECHANGED = CM_BASE + 11, CM_ENABLEDCHANGED = CM_BASE + 12,
                          CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
                          CM_CURSORCHANGED = CM_BASE + 15, CM_CTL3DCHANGED = CM_BASE + 16,
                          CM_PARENTCTL3DCHANGED = CM_BASE + 17, CM_TEXTCHANGED = CM_BASE + 18,
                          CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
                          CM_MENUCHANGED = CM_BASE + 21, CM_APPKEYDOWN = CM_BASE + 22,
                          CM_APPSYSCOMMAND = CM_BASE + 23, CM_BUTTONPRESSED = CM_BASE + 24,
                          CM_SHOWINGCHANGED = CM_BASE + 25, CM_ENTER = CM_BASE + 26, CM_EXIT = CM_BASE + 27,
                          CM_DESIGNHITTEST = CM_BASE + 28, CM_ICONCHANGED = CM_BASE + 29,
                          CM_WANTSPECIALKEY = CM_BASE + 30, CM_INVOKEHELP = CM_BASE + 31,
                          CM_WINDOWHOOK = CM_BASE + 32, CM_RELEASE = CM_BASE + 33,
                          CM_SHOWHINTCHANGED = CM_BASE + 34, CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
                          CM_SYSCOLORCHANGE = CM_BASE + 36, CM_WININICHANGE = CM_BASE + 37,
                          CM_FONTCHANGE = CM_BASE + 38, CM_TIMECHANGE = CM_BASE + 39,
                          CM_TABSTOPCHANGED = CM_BASE + 40, CM_UIACTIVATE = CM_BASE + 41,
                          CM_UIDEACTIVATE = CM_BASE + 42, CM_DOCWINDOWACTIVATE = CM_BASE + 43,
                          CM_CONTROLLISTCHANGE = CM_BASE + 44, CM_GETDATALINK = CM_BASE + 45,
                          CM_CHILDKEY = CM_BASE + 46, CM_DRAG = CM_BASE + 47, CM_HINTSHOW = CM_BASE + 48,
                          CM_DIALOGHANDLE = CM_BASE + 49, CM_ISTOOLCONTROL = CM_BASE + 50,
                          CM_RECREATEWND = CM_BASE + 51, CM_INVALIDATE = CM_BASE + 52,
                          CM_SYSFONTCHANGED = CM_BASE + 53, CM_CONTROLCHANGE = CM_BASE + 54,
                          CM_CHANGED = CM_BASE + 55, CM_DOCKCLIENT = CM_BASE + 56,
                          CM_UNDOCKCLIENT = CM_BASE + 57, CM_FLOAT = CM_BASE + 58,
                          CM_BORDERCHANGED = CM_BASE + 59, CM_BIDIMODECHANGED = CM_BASE + 60,
                          CM_PARENTBIDIMODECHANGED = CM_BASE + 61, CM_ALLCHILDRENFLIPPED = CM_BASE + 62,
                          CM_ACTIONUPDATE = CM_BASE + 63, CM_ACTIONEXECUTE = CM_BASE + 64,
                          CM_HINTSHOWPAUSE = CM_BASE + 65, CM_DOCKNOTIFICATION = CM_BASE + 66,
                          CM_MOUSEWHEEL = CM_BASE + 67, CM_ISSHORTCUT = CM_BASE + 68,
                          CM_UPDATEACTIONS = CM_BASE + 69, CM_INVALIDATEDOCKHOST = CM_BASE + 70,
                          CM_SETACTIVECONTROL = CM_BASE + 71, CM_POPUPHWNDDESTROY = CM_BASE + 72,
                          CM_CREATEPOPUP = CM_BASE + 73, CM_DESTROYHANDLE = CM_BASE + 74,
                          CM_MOUSEACTIVATE = CM_BASE + 75, CM_CONTROLLISTCHANGING = CM_BASE + 76,
                          CM_BUFFEREDPRINTCLIENT = CM_BASE + 77, CM_UNTHEMECONTROL = CM_BASE + 78,
                          CM_DOUBLEBUFFEREDCHANGED = CM_BASE + 79,
                          CM_PARENTDOUBLEBUFFEREDCHANGED = CM_BASE + 80, CM_STYLECHANGED = CM_BASE + 81,
                          CM_CUSTOMSTYLECHANGED = CM_BASE + 89, CM_PARENTVISIBLECHANGED = CM_BASE + 91;

// ---- Messages reflected back to the control that caused them ------------------------------
inline constexpr Cardinal CN_BASE = 0xBC00, CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM,
                          CN_COMMAND = CN_BASE + WM_COMMAND, CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM,
                          CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN,
                          CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG,
                          CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
                          CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX,
                          CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX,
                          CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR,
                          CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC,
                          CN_DELETEITEM = CN_BASE + WM_DELETEITEM, CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
                          CN_HSCROLL = CN_BASE + WM_HSCROLL, CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
                          CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY,
                          CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM, CN_VSCROLL = CN_BASE + WM_VSCROLL,
                          CN_KEYDOWN = CN_BASE + WM_KEYDOWN, CN_KEYUP = CN_BASE + WM_KEYUP,
                          CN_CHAR = CN_BASE + WM_CHAR, CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
                          CN_SYSCHAR = CN_BASE + WM_SYSCHAR, CN_NOTIFY = CN_BASE + WM_NOTIFY;

// ---- Scroll bars: which bar, and the request codes of WM_HSCROLL/WM_VSCROLL ------------------
inline constexpr Integer SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// These are the request codes of WM_HSCROLL and WM_VSCROLL, carried in the low word of wParam.
// Each vertical name shares its number with a horizontal one (LINEUP and LINELEFT are both 0; TOP
// and LEFT are both 6), and the message number tells which bar asked. They are not the
// SB_HORZ..SB_BOTH bar selectors above, even though SB_LEFT (6) and SB_HORZ (0) look related. A
// thumb drag typically sends SB_THUMBTRACK (5) repeatedly, then SB_THUMBPOSITION (4) on release
// and SB_ENDSCROLL (8) last. Code that scrolls only on 4 therefore scrolls once per drag rather
// than following the thumb.
inline constexpr Integer SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
                         SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
                         SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7,
                         SB_ENDSCROLL = 8;

// ---- WM_SYSCOMMAND commands (compare CmdType & 0xFFF0) ---------------------------------------
inline constexpr Cardinal SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
                          SC_NEXTWINDOW = 0xF040, SC_PREVWINDOW = 0xF050, SC_CLOSE = 0xF060,
                          SC_VSCROLL = 0xF070, SC_HSCROLL = 0xF080, SC_MOUSEMENU = 0xF090,
                          SC_KEYMENU = 0xF100, SC_RESTORE = 0xF120, SC_TASKLIST = 0xF130, SC_DEFAULT = 0xF160,
                          SC_CONTEXTHELP = 0xF180;

// ---- WM_GETDLGCODE answers ------------------------------------------------------------------
inline constexpr Integer DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                         DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
                         DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
                         DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;

// ---- Mouse-message key flags (wParam) --------------------------------------------------------
inline constexpr Word MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                      MK_MBUTTON = 0x0010, MK_XBUTTON1 = 0x0020, MK_XBUTTON2 = 0x0040;

// ---- Hit-test codes (WM_NCHITTEST result, WM_SETCURSOR) --------------------------------------
inline constexpr Integer HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
                         HTSYSMENU = 3, HTGROWBOX = 4, HTSIZE = 4, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7,
                         HTMINBUTTON = 8, HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12,
                         HTTOPLEFT = 13, HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16,
                         HTBOTTOMRIGHT = 17, HTBORDER = 18, HTCLOSE = 20, HTHELP = 21;
// The edge being dragged (WM_SIZING's WParam, SC_SIZE's low bits): the hit code less HTLEFT - 1.
inline constexpr Integer WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4, WMSZ_TOPRIGHT = 5,
                         WMSZ_BOTTOM = 6, WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8;

// ---- Owner drawing: control types, actions and item states -----------------------------------
inline constexpr Cardinal ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5;
// These are the actions of an owner-draw request. They are separate bits, so test them with a
// bitwise and rather than equality. ODA_DRAWENTIRE (1) asks for the whole item to be painted.
// ODA_SELECT (2) means only the item's selection state changed, and ODA_FOCUS (4) means only its
// focus changed. A handler that repaints just the selection highlight for 2, or just the focus
// rectangle for 4, must still paint everything for 1. Otherwise newly exposed items stay blank.
// The item's current state comes in the ODS_ bits below, not in these action bits.
inline constexpr Cardinal ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4;
// These are item-state bits for owner drawing. They combine freely: a selected item that also has
// the focus arrives as 0x0001 | 0x0010 = 0x0011, so test each bit with a bitwise and. ODS_GRAYED
// and ODS_DISABLED are distinct bits, and a painter that dims only on one of them misses the
// other. ODS_COMBOBOXEDIT (0x1000) marks the drawing of a combo box's selection field rather than
// an item of its list. This is the face whose height CB_GETITEMHEIGHT reports for index -1. The
// gap between 0x0200 and 0x1000 is simply unassigned; no name here uses 0x0400 or 0x0800.
inline constexpr Cardinal ODS_SELECTED = 0x0001, ODS_GRAYED = 0x0002, ODS_DISABLED = 0x0004,
                          ODS_CHECKED = 0x0008, ODS_FOCUS = 0x0010, ODS_DEFAULT = 0x0020,
                          ODS_HOTLIGHT = 0x0040, ODS_INACTIVE = 0x0080, ODS_NOACCEL = 0x0100,
                          ODS_NOFOCUSRECT = 0x0200, ODS_COMBOBOXEDIT = 0x1000;

// ---- WM_SIZE kinds, WM_MOUSEACTIVATE answers and WM_ACTIVATE states
// ----------------------------------------------------
inline constexpr Integer SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2, SIZE_MAXSHOW = 3,
                         SIZE_MAXHIDE = 4;
// These are the answers a WM_MOUSEACTIVATE handler returns. Unlike the flag sets nearby, they are
// four exclusive values, not bits: MA_NOACTIVATEANDEAT is 4, not MA_NOACTIVATE (3) combined with
// anything. The first part of each name decides whether the window is activated. The ANDEAT forms
// additionally discard the mouse message that caused the activation, so a control never sees that
// click. Return exactly one of these numbers. Adding or or-ing them produces another valid-looking
// answer with a different meaning; for instance 1 | 2 = 3 reads as MA_NOACTIVATE.
inline constexpr Integer MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4;
// These are the activation states in the low word of WM_ACTIVATE's wParam, typed Word to match
// that word. WA_INACTIVE (0) means the window is losing activation. WA_ACTIVE (1) and
// WA_CLICKACTIVE (2) both mean it is gaining activation, the second because the user clicked into
// it. A handler that treats every kind of activation alike should test for != WA_INACTIVE, not ==
// WA_ACTIVE, or it ignores activation by mouse. The high word of wParam carries other information,
// so take the low word before comparing.
inline constexpr Word WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;

// One notch of the mouse wheel.
constexpr Integer WHEEL_DELTA = 120;

}  // namespace vcl
