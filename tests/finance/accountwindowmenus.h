#pragma once
// Choosing an item of the customer account window's "Kompenzálás készítés" drop-down as the
// user does: a click on the button, then on the item's row of the menu it opens.

#include "widgets/widgettestsupport.h"

#include "finance/accounts/customeraccounts.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// Whether the menu opened and the item could be clicked.
inline bool ChooseCompensationItem(TujfolyszForm &w, QAction *item)
{
    QTest::mouseClick(w.compMenuBtn, Qt::LeftButton);
    if (!w.compMenu->isVisible()) {
        ADD_FAILURE() << "the compensation menu did not open";
        return false;
    }
    qiro::test::clickMenuItem(w.compMenu, item);
    w.compMenu->hide();
    return true;
}
