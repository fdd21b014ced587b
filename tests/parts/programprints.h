#pragma once
// A parts window's print as the program prints it: a print system of the test's own whose
// default queue "Qiro_PDF" keeps each job's PDF, and the documents area registered as at
// start (the workstation's printers listed for the print dialog). The print system is
// started before the session and the area registered once the fixture is logged in; the
// fixture ends them in the opposite order.

#include "pdfread.h"
#include "testcups.h"
#include "widgets/onmodal.h"

#include "documents/documentsmodule.h"
#include "documents/output/printdialog.h"
#include "rpc/clientidentity.h"

#include <QAbstractButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace partstest {

template <class Base> class ProgramPrintsTest : public Base
{
protected:
    void SetUp() override
    {
        m_cups = std::make_unique<qiro::test::TestCups>();
        if (!m_cups->Ok() || !m_cups->AddQueue(QStringLiteral("Qiro_PDF"), true))
            GTEST_SKIP() << "no CUPS scheduler: " << m_cups->Reason().toStdString();
        Base::SetUp();
        loggedIn();
        RegisterDocumentsModule();
    }
    void TearDown() override
    {
        qiro::SetPrinterListProvider({});
        Base::TearDown();
        m_cups.reset();
    }
    // Where the fixture logs in and sets up what its prints need.
    virtual void loggedIn() {}

    // The texts of the jobs the default queue finished, once it has finished `count`; none
    // when it does not.
    QStringList printedTexts(int count) const
    {
        QStringList out;
        if (!m_cups->WaitForJobs(QStringLiteral("Qiro_PDF"), count))
            return out;
        for (const auto &job : m_cups->Jobs(QStringLiteral("Qiro_PDF")))
            out << qiro::test::PdfText(job.file);
        return out;
    }

    // Presses the print button once per step, the print dialog printing on the default
    // queue where the step prints and cancelled where it does not; what `read` reads after
    // each press.
    static QStringList pressPrint(QAbstractButton *button, const QList<bool> &prints,
                                  const std::function<QString()> &read)
    {
        QStringList out;
        for (const bool print : prints) {
            qiro::test::OnModal<Tfrm_choose_printer> dialog([print](Tfrm_choose_printer *p) {
                if (print)
                    QTest::mouseClick(p->b_printer, Qt::LeftButton);
                else
                    p->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(dialog.answered());
            out << read();
        }
        return out;
    }

private:
    std::unique_ptr<qiro::test::TestCups> m_cups;
};

} // namespace partstest
