// The cash register parameters: in the Slovak localisation an existing registered desk's
// dialog offers "Beálítás" while "Registrációs pénztár" is ticked; it opens the window of
// the desk's device (the driver's VAT letters, the library fields not available here, the
// printers' driver and port, the footer's changed flag), closes the dialog with nothing
// saved and frees the device; "FM Test" prints through the device; elsewhere the flag and
// the button are not offered.

#include "chooserfixture.h"
#include "financeprocs.h"

#include "controls/znumedit.h"
#include "documents/output/printerbackend.h"
#include "finance/desks/cashdesks.h"
#include "finance/desks/fm40settings.h"
#include "invoicing/cashreg/cashregister.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

class FmPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Pult"), QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override
    {
        // Details are made up for whatever name is asked, listed or not, so the empty driver and
        // port expected for "Nincs ilyen" below cannot come from this method.
        return {.name = printer, .driver = printer + QStringLiteral("-drv"), .port = printer + QStringLiteral(":")};
    }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

// Seeds desk 30095 as a registered one and points the cash register's output at a file in a
// temporary folder, so a print can be read back without a device.
class Fm40SettingsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set() hands back the backend it replaces. TearDown has to restore it, because printers
        // is a member and dies with the fixture.
        m_previous = TPrinterBackend::Set(&printers);
        serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, cashmachine) values "
                                 "(30095, 'Pozsonyi pénztárgép', 1, 1, 'y')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('PTAR_ROGZ', 1, 30095, 'Pozsonyi pénztárgép')"));
        // A register that takes its commands as one file.
        serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'cash_machine_type'"));
        // The path lies in the fixture's temporary folder and goes away with it; the print test
        // reads the same file name.
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = "
                                 "'cashmachine_output_filename'")
                      .arg(dir.filePath(QStringLiteral("parancs.txt"))));
        // This is the rate the window has to show in ne_vat_a.
        serverSql(QStringLiteral("update system_params set num_value = 21 where code = 'cash_machine_VAT_A'"));
    }
    void TearDown() override
    {
        // CashRegister() is shared by the whole process. The print test leaves its device open, so
        // without this call the next test would start with it.
        FreeCashRegister();
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    void locality(const char *code)
    {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(code)));
    }
    // Opens the desk's modify dialog from the register and runs the action on it.
    void modifyDesk(const std::function<void(TMasterEditDialog *)> &act)
    {
        // An ASSERT inside a handler leaves only that handler, and a handler that never runs
        // checks nothing. This flag, tested after the run, turns both cases into a failure.
        bool reached = false;
        OnModal<TMasterRegisterForm> desks([&](TMasterRegisterForm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30095));
            // The modal dialog holds up the click that opens it, so its handler has to be in place
            // before the click. The register's handler is set before Run() for the same reason.
            OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                reached = true;
                act(d);
                // The action may have closed the dialog already, as leaving the device window
                // does; otherwise it is rejected here so that the modal call can return.
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            w->reject();
        });
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("ShowModal"),
                                       {QStringLiteral("Tbursary_frm")},
                                       QString(),
                                       QStringLiteral("ShowModal(Tbursary_frm)")});
        RegisterCashDesks();
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(reached);
    }
    QTemporaryDir dir;
    FmPrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(Fm40SettingsTest, ASlovakRegisteredDeskOpensItsDeviceWindowAndSavesNothing)
{
    locality("SK");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool shown = false, closedAccepted = false;
    modifyDesk([&](TMasterEditDialog *d) {
        auto *machine = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("chk_cashmachine")));
        auto *settings = d->findChild<QPushButton *>(QStringLiteral("b_fm40"));
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(machine->isVisibleTo(d));
        EXPECT_TRUE(settings->isEnabled());
        // Unticking has to lock the button at once, without a save. The box is ticked again
        // because the click further down needs the button enabled.
        machine->setChecked(false);
        EXPECT_FALSE(settings->isEnabled());
        machine->setChecked(true);
        // Drops the requests sent so far, so the check for UPDATE_PTAR_ROGZ at the end sees only
        // what the device window and the closing dialog send.
        takeSent();
        OnModal<Tfm40_settings_frm> window([&](Tfm40_settings_frm *f) {
            shown = true;
            // It fits a 1366x768 screen.
            EXPECT_LE(f->minimumSizeHint().height(), 740);
            EXPECT_LE(f->width(), 1366);
            EXPECT_EQ(f->device, CashRegister());
            EXPECT_EQ(f->ne_vat_a->AsInteger(), 21);
            EXPECT_EQ(f->e_dll_version->text(), QStringLiteral("Ezen a platformon nem elérhető"));
            EXPECT_FALSE(f->changed);
            EXPECT_TRUE(f->cb_printers->currentText().isEmpty());
            f->cb_printers->setCurrentText(QStringLiteral("Iroda"));
            EXPECT_EQ(f->e_printer_driver->text(), QStringLiteral("Iroda-drv"));
            EXPECT_EQ(f->e_printer_port->text(), QStringLiteral("Iroda:"));
            // A combo box accepts an unlisted text this way only when it is editable. The details
            // of the printer chosen before must then vanish rather than stay beside the wrong
            // name.
            f->cb_printers->setCurrentText(QStringLiteral("Nincs ilyen"));
            EXPECT_TRUE(f->e_printer_driver->text().isEmpty());
            EXPECT_TRUE(f->e_printer_port->text().isEmpty());
            // The header does not count as a change; only the footer edit below raises the flag.
            f->m_header->setPlainText(QStringLiteral("Fejléc"));
            EXPECT_FALSE(f->changed);
            // 130 characters go in and 110 stay, so the window cuts the footer to its limit by
            // itself.
            f->m_footer->setPlainText(QString(130, u'x'));
            EXPECT_TRUE(f->changed);
            EXPECT_EQ(f->m_footer->toPlainText().size(), 110);
            QTest::mouseClick(f->b_exit, Qt::LeftButton);
        });
        QTest::mouseClick(settings, Qt::LeftButton);
        // Read while the dialog still exists, since d must not be used after the modal call. The
        // dialog ends as accepted although its saved flag stays false.
        closedAccepted = !d->isVisible() && d->result() == QDialog::Accepted && !d->saved;
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closedAccepted);
    // The device is freed: its next user opens it anew.
    EXPECT_EQ(CashRegister(), nullptr);
    EXPECT_TRUE(ProcedureCalls(takeSent(), QStringLiteral("UPDATE_PTAR_ROGZ")).isEmpty());
}

TEST_F(Fm40SettingsTest, TheTestPrintGoesToTheDevice)
{
    locality("SK");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The window is built directly here, without the desk's dialog that would open the device, so
    // the device has to be opened first.
    ASSERT_TRUE(InitCashRegister(30095));
    Tfm40_settings_frm w(CashRegister());
    w.show();
    QTest::mouseClick(w.b_test, Qt::LeftButton);
    QFile commands(dir.filePath(QStringLiteral("parancs.txt")));
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    const QByteArray sent = commands.readAll();
    // Both texts looked for are plain ASCII, so the accented rest of the desk's name and the way
    // the file encodes it do not matter.
    EXPECT_TRUE(sent.contains("FM Test")) << sent.constData();
    EXPECT_TRUE(sent.contains("Pozsonyi")) << sent.constData();
}

TEST_F(Fm40SettingsTest, OutsideTheSlovakLocalisationTheDeviceIsNotOffered)
{
    for (const char *code : {"HU", "CZ"}) {
        locality(code);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        modifyDesk([&](TMasterEditDialog *d) {
            // findChild also finds hidden widgets, so a null result means that the button was
            // never created, not merely that it is out of sight.
            EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("b_fm40")), nullptr) << code;
            // The tick box is expected for "CZ" and not for "HU": registered desks exist in the
            // Czech localisation too, but without the device window.
            EXPECT_EQ(d->Field(QStringLiteral("chk_cashmachine"))->isVisibleTo(d), QByteArray(code) == "CZ")
                << code;
        });
    }
}
