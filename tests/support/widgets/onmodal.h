#pragma once
// Answering the modal windows a test's actions open, from inside the test.

#include "widgets/modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace qiro::test {

// Runs action once on the first modal window of class T that becomes the active modal
// window (others, such as the window a nested one opens over, are passed by); what happens
// when none comes, when the answer leaves it open or when a window stands unanswered is
// detail::ModalAnswer's.
template <class T> class OnModal : public detail::ModalAnswer
{
public:
    explicit OnModal(std::function<void(T *)> action, int timeoutMs = 15000)
        : detail::ModalAnswer([](QWidget *modal) -> QWidget * { return qobject_cast<T *>(modal); },
                              [action = std::move(action)](QWidget *window) { action(static_cast<T *>(window)); },
                              timeoutMs)
    {
    }
};

} // namespace qiro::test
