#include "toolkit/x11/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <span>

#include "toolkit/x11/X11Latin1Title.h"

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;

  [[nodiscard]] Atom Intern(const char* name) const { return XInternAtom(display, name, False); }

  void SetAtoms(const char* property, std::span<const Atom> atoms, int mode) const {
    XChangeProperty(display, window, Intern(property), XA_ATOM, 32, mode,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
  }
};

// The Motif window manager hints, as window managers read them to pick the
// buttons and decorations of a frame.
namespace motif {
constexpr unsigned long kFunctionsGiven = 1UL << 0;
constexpr unsigned long kDecorationsGiven = 1UL << 1;
constexpr unsigned long kMove = 1UL << 2;
constexpr unsigned long kClose = 1UL << 5;
constexpr unsigned long kBorder = 1UL << 1;
constexpr unsigned long kTitle = 1UL << 3;
constexpr unsigned long kMenu = 1UL << 4;
// flags, functions, decorations, input mode, status
constexpr std::array<unsigned long, 5> kDialog{kFunctionsGiven | kDecorationsGiven, kMove | kClose,
                                               kBorder | kTitle | kMenu, 0, 0};
}  // namespace motif

}  // namespace

void SetX11Title(const X11Handle& window, const std::string& title) {
  const X11Window x{window.display, window.window};
  // Latin-1 is converted here: Xlib's conversions read locale tables, which it
  // cannot open when file descriptors run short, and the window would go nameless.
  const Latin1Title latin1 = ToLatin1Title(title);
  bool named = false;
  if (!latin1.Exact) {
    // COMPOUND_TEXT, through Xlib's own tables rather than the C library's locale.
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty name{};
    // A positive result counts characters that had no encoding; the rest still reads.
    if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &name) >= 0) {
      XSetWMName(x.display, x.window, &name);
      XFree(name.value);
      named = true;
    }
  }
  // Without Xlib's tables a title outside Latin-1 keeps its other characters.
  if (!named)
    XChangeProperty(x.display, x.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.Text.data()),
                    static_cast<int>(latin1.Text.size()));
  XChangeProperty(x.display, x.window, x.Intern("_NET_WM_NAME"), x.Intern("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XFlush(x.display);
}

void SetX11Role(const X11Handle& window, X11Role role) {
  const X11Window x{window.display, window.window};
  if (role != X11Role::ModalDialog) XDeleteProperty(x.display, x.window, XA_WM_TRANSIENT_FOR);
  if (role != X11Role::Main) {
    const Atom dialog = x.Intern("_NET_WM_WINDOW_TYPE_DIALOG");
    x.SetAtoms("_NET_WM_WINDOW_TYPE", {&dialog, 1}, PropModeReplace);
    const Atom hints = x.Intern("_MOTIF_WM_HINTS");
    XChangeProperty(x.display, x.window, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif::kDialog.data()),
                    static_cast<int>(motif::kDialog.size()));
  }
  if (role == X11Role::ModalDialog) {
    // Added to the states the window has already.
    const Atom modal = x.Intern("_NET_WM_STATE_MODAL");
    x.SetAtoms("_NET_WM_STATE", {&modal, 1}, PropModeAppend);
  }
  XFlush(x.display);
}
