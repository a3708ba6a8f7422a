#pragma once
// The main window as the window tests use it: shown at a fixed size large enough for every
// control (the offscreen screen is smaller than the maximised window would be).

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "ui/form1.h"

inline std::unique_ptr<TForm1> ShowForm() {
    auto form = std::make_unique<TForm1>();
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(0, 0, 1232, 745);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}
