/*
 * Reuses the caller's window while its QPointer is set; deletion on close nulls that pointer, so
 * the next call makes another.
 */
#include "MenuWindows.h"

#include "KadrelApplication.h"

#include <new>

namespace kadrel {

void ShowMenuWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make) {
    if (!window) {
        try {
            window = make();
        } catch (const std::bad_alloc& error) {
            ShowException(error);
            return;
        }
        // Without this, closing would only hide the window, and the old one would reappear.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace kadrel
