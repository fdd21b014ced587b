#pragma once
// The tablet check's cases: each seeds its own rows, logs the adviser in and makes the
// tablets' module; TearDown takes the module and the rows away again.

#include "../masterdata/registertestsupport.h"
#include "frontoffice/checklists/checklistdatamod.h"

#include <QString>
#include <gtest/gtest.h>

class TabletSuite : public registertest::RegisterTest
{
protected:
    // The case's rows; drop() removes them, also before seeding (a run cut short earlier).
    virtual void seed() = 0;
    virtual void drop() = 0;

    // The adviser fills in the check under the repair order's edit right.
    void start()
    {
        seed();
        m_seeded = true;
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(CreateChecklistDataModule());
    }
    void TearDown() override
    {
        delete Tchecklist_data_mod::Instance();
        if (m_seeded) {
            drop();
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'workform_edit'"));
        }
        RegisterTest::TearDown();
    }

private:
    bool m_seeded = false;
};
