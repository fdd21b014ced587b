// The catalogue's configuration window on the reference server: the connection test,
// the instruction sheet from the server, the configuration file saved (and none for an
// empty answer), and no window when the interface is not installed.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdialogs.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/ecat/fordecat.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// The interface row goes in before the login. The tests therefore start from a session that finds
// the interface installed, and one that needs the opposite removes the row itself.
class EcatConfigTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // "insert or ignore" keeps the set-up working when the server already has a row of this
        // name.
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ECATInterface')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(EcatConfigTest, SavesTheServersConfigurationFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.xml"));
    bool shown = false;
    // The handler has to exist before the opener is called, because its body runs while the modal
    // window is up. The flag proves afterwards that the body ran at all; without it, a window that
    // never opened would skip all these checks unnoticed.
    OnModal<Tford_ecat_config_frm> user([&](Tford_ecat_config_frm *w) {
        shown = true;
        EXPECT_TRUE(w->memDoc->toPlainText().startsWith(QStringLiteral("eCAT beállítás a Qiro rendszerhez")));
        // This handler is nested for the same reason: the click on bSave opens the dialog and
        // comes back only when it has been answered.
        OnModal<TZSaveDialog> save([&path](TZSaveDialog *d) {
            EXPECT_TRUE(d->selectedFiles().value(0).endsWith(QStringLiteral("config.xml")));
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Inside a lambda an ASSERT leaves only the lambda, so the test goes on and the later
            // checks report their own failures.
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w->bSave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("<ecatConfiguration>"));
        file.close();
        // An empty answer writes no file.
        serverSql(QStringLiteral("update ecat_interface_doc set text = '' where kind = 'wsdl'"));
        // A second name is needed, since config.xml already exists from the save above and would
        // spoil the check for a missing file.
        const QString other = dir.filePath(QStringLiteral("empty.xml"));
        // The method is called directly, so no save dialog takes part; false is its answer when
        // there is nothing to write.
        EXPECT_FALSE(w->SaveConfigTo(other));
        EXPECT_FALSE(QFile::exists(other));
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    // True here does not prove that a window opened: the same call is also expected to return true
    // when the interface is missing.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_ecat_config"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(shown);
}

TEST_F(EcatConfigTest, WithoutTheInterfaceNoWindowOpens)
{
    serverSql(QStringLiteral("delete from installed_interface where name = 'ECATInterface'"));
    bool shown = false;
    // This handler is only a guard. If the window did open, rejecting it lets the call return, and
    // the flag then fails the test.
    OnModal<Tford_ecat_config_frm> user([&shown](Tford_ecat_config_frm *w) {
        shown = true;
        w->reject();
    }, 1500);
    // Earlier messages are dropped so that value(0) below is the first one raised by this call.
    dialogs.clear();
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_ecat_config"), {}, QStringLiteral("interfaces")));
    EXPECT_FALSE(shown);
    // On an empty list value(0) gives an empty string, so a missing message fails the check
    // instead of reading past the end.
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("ECAT interface beállítása")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Nothing is inserted into installed_interface here, so the window can open only if the demo's own
// data has the interface.
class EcatOnTheDemo : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), qiro::test::DemoRunPassword());
        RegisterInterfacesModule();
    }
};

} // namespace

// The demo works with the catalogue: its configuration opens with the server's sheet.
TEST_F(EcatOnTheDemo, TheConfigurationOpensWithTheServersSheet)
{
    // The text is copied out while the window lives; the check after the call then needs no
    // pointer to it.
    QString sheet;
    OnModal<Tford_ecat_config_frm> user([&](Tford_ecat_config_frm *w) {
        sheet = w->memDoc->toPlainText();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    dialogs.clear();
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_ecat_config"), {}, QStringLiteral("interfaces")));
    // If the window did not open, the messages printed with the failure show what was raised in
    // its place.
    EXPECT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("eCAT beállítás a Qiro rendszerhez")));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
