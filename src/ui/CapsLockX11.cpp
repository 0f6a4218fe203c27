// Kept apart: the X11 headers define names (KeyPress, None, ...) that clash with Qt's.
#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#define GAJI_HAS_X11 1
#endif

namespace ui {

int capsLockX11()
{
#ifdef GAJI_HAS_X11
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display *d = x11->display()) {
            unsigned int state = 0;
            if (XkbGetIndicatorState(d, XkbUseCoreKbd, &state) == 0)
                return (state & 1u) ? 1 : 0;
        }
    }
#endif
    return -1;
}

} // namespace ui
