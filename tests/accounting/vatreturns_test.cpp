// The VAT return files against the reference server as the demo accountant, on VAT types and
// posted items this case seeds in a year of its own: the Hungarian return written as UTF-8
// into the export folder (chosen when empty, refused when missing, kept in the profile), the
// Czech files by declaration and period, and the Romanian itemised list whose server copy
// is removed even when no folder is given.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/vatlist.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// These are plain functions of dates and names, so the case needs no server session and uses TEST
// without the fixture.
TEST(VatReturnRules, TheRomanianListTypeAndTheListFileNames)
{
    // The type follows from the length of the period: twelve months give A, six S, three T and one
    // L. Three of the rows start on 1 January, so the end date alone must tell them apart.
    const struct
    {
        QDate from, to;
        const char *type;
    } cases[] = {{QDate(2031, 1, 1), QDate(2031, 12, 31), "A"},
                 {QDate(2031, 1, 1), QDate(2031, 6, 30), "S"},
                 {QDate(2031, 7, 1), QDate(2031, 7, 31), "L"},
                 {QDate(2031, 1, 1), QDate(2031, 3, 31), "T"}};
    for (const auto &c : cases)
        EXPECT_EQ(Tfrm_AFA_Lista_Kezd::RomanianListType(c.from, c.to), QLatin1String(c.type));
    // The name is the prefix, the year and the month without a leading zero: VAT394, 2031 and 3
    // give VAT39420313.xml. The day does not appear.
    EXPECT_EQ(Tfrm_AFA_Lista_Kezd::ListFileName(QStringLiteral("VAT394"), QDate(2031, 3, 31)),
              QStringLiteral("VAT39420313.xml"));
}

// The seeded types, the posted item and the listed periods all use this year, and it shows up in
// the expected file names.
constexpr int kReturnYear = 2095;

// The fixture seeds one tax type per locality and one taxed item, replaces the two services that
// would ask or check something outside the case, and offers helpers to switch locality, open the
// listing and act in its table window.
class VatReturns : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before the server is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        // Makes types 97401 to 97403 with the codes RHU, RCZ and RRO. A numbered marker is filled
        // wherever it occurs, so the single locality argument sets the name, the version and the
        // code.
        for (const char *loc : {"HU", "CZ", "RO"})
            serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, "
                                     "status, code, in_out_flag, tipus) values (%1, 'Visszaadott %2', 1, '%2', %3, "
                                     "'E', 'R%2', 1, 'A')")
                          .arg(QLatin1String(loc) == u"HU" ? 97401 : QLatin1String(loc) == u"CZ" ? 97402 : 97403)
                          .arg(QLatin1String(loc))
                          .arg(kReturnYear));
        // Links each seeded type to code 1 on the V side, the id being the type's plus 100: type
        // 97401 gets row 97501.
        serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, vevo_szall) "
                                 "select tax_type_id + 100, tax_type_id, 1, 'V' from k_tax_type where tax_type_id "
                                 "between 97401 and 97403"));
        // One sale of 10000 with 2700 VAT on 5 June, which falls into both the one-month and the
        // two-month period used below.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, "
                                 "kont_status, dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, "
                                 "dim10_k_afakod_id) values (97411, 'K', 'RT-1', 2700, 10000, 'K', '467', "
                                 "'%1-06-05 00:00:00', '001', 1)")
                      .arg(kReturnYear));
        // The replacement is a member because it has to outlast SetUp; a local one would end
        // before the test body runs.
        missing = std::make_unique<TSlotOverride<TAccountingServices::CheckMissingDocumentsFn>>(
            TAccountingServices::CheckMissingDocumentsSlot(),
            [](const QString &, const QDate &, const QDate &) { return 0; });
        // The chooser reads the member when it is called, so a case may set the folder after
        // SetUp. Left empty, it acts as a user who picks none.
        previousChooser = SetFolderChooser([this](const QString &, const QString &) { return chosen; });
        takeSent();
    }
    void TearDown() override
    {
        // The installed chooser refers to this fixture, so the former one must be back before the
        // fixture is destroyed.
        SetFolderChooser(previousChooser);
        // This is a plain pointer that does not clear itself. A case that closes the window must
        // open it again before it ends, as the Czech one does.
        if (form)
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // The parameter is changed directly in the database, so the client's cached copy must be reset
    // or it would go on with the former locality. Call it before open(), so that the window is
    // built for the new one.
    void locality(const char *code)
    {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(code)));
        km()->KMResetSysParamCache();
    }
    // The period runs from 1 June to the last day of the given month, found by going one month on
    // and one day back: 6 gives 30 June, 7 gives 31 July.
    void open(int toMonth = 6)
    {
        form = ShowVatListWindow();
        form->SetPeriod(QDate(kReturnYear, 6, 1), QDate(kReturnYear, toMonth, 1).addMonths(1).addDays(-1));
    }
    // Lists the period and runs the action in the table window.
    void inTable(const std::function<void(Tfrm_afatabl *)> &action)
    {
        // The action is registered before the click, since the table window comes up during it.
        // The back button is pressed afterwards, so an action must not close the window itself.
        qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
            action(t);
            QTest::mouseClick(t->btnVissza, Qt::LeftButton);
        });
        QTest::mouseClick(form->btnLista, Qt::LeftButton);
        // If the window never came up, the action did not run and the caller's locals would be
        // untouched; this makes that visible.
        EXPECT_TRUE(table.answered());
    }
    // Lists files only, sorted by name, so a folder is not counted and comparisons can rely on the
    // order.
    QStringList written() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    QString chosen;
    Tfrm_AFA_Lista_Kezd *form = nullptr;
    std::unique_ptr<TSlotOverride<TAccountingServices::CheckMissingDocumentsFn>> missing;
    FolderChooser previousChooser;
};

TEST_F(VatReturns, TheHungarianReturnIsWrittenAsUtf8IntoTheExportFolder)
{
    open();
    // The name carries the last day of the period, here afa_2095.06.30.xml.
    const QString name = QStringLiteral("afa_%1.06.30.xml").arg(kReturnYear);
    QStringList missingFolder;
    inTable([&](Tfrm_afatabl *t) {
        // A folder that does not exist: refused, nothing written.
        t->OutputFileDir->setText(folder.filePath(QStringLiteral("nincs")));
        dialogs.clear();
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
        // The messages are copied now, before the second press can add its own.
        missingFolder = dialogs.messages();
        // No folder: the chooser's.
        t->OutputFileDir->clear();
        chosen = folder.path();
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
        // The chosen folder must also end up in the field, not just be used for this one file.
        EXPECT_EQ(t->OutputFileDir->text(), folder.path());
    });
    ASSERT_EQ(missingFolder.size(), 1);
    EXPECT_TRUE(missingFolder.at(0).endsWith(QStringLiteral("Az export könyvtár nem létezik!")));
    // Two presses but a single file: the refused one left nothing behind.
    EXPECT_EQ(written(), QStringList{name});
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml")) << xml.left(20).toStdString();
    // RHU is the code of the type seeded for the Hungarian locality, so this shows that the seeded
    // item reached the return.
    EXPECT_TRUE(xml.contains("kod=\"RHU\"")) << xml.toStdString();
    EXPECT_FALSE(xml.endsWith('\n'));
    // The default is an empty string, so an entry that was not stored fails the comparison.
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("VAT_reports"),
                                                       QString()),
              folder.path());
}

TEST_F(VatReturns, AFileThatCannotBeWrittenReachesTheUser)
{
    open();
    const QString name = QStringLiteral("afa_%1.06.30.xml").arg(kReturnYear);
    // A folder in the way of the file: it cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    QStringList messages;
    inTable([&](Tfrm_afatabl *t) {
        t->OutputFileDir->setText(folder.path());
        dialogs.clear();
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
        messages = dialogs.messages();
    });
    // Exactly one message is expected, so the failure is neither silent nor followed by a second
    // notice.
    ASSERT_EQ(messages.size(), 1);
    // The message must open with the full path, so the user can see which file is meant, and the
    // next check makes sure it does not report completion.
    EXPECT_TRUE(messages.at(0).startsWith(QDir(folder.path()).filePath(name))) << messages.at(0).toStdString();
    EXPECT_FALSE(messages.at(0).contains(QStringLiteral("elkészült")));
    // The obstacle must still be a folder: it was not removed to make room for the file.
    EXPECT_TRUE(QFileInfo(folder.filePath(name)).isDir());
}

TEST_F(VatReturns, CzechFilesFollowTheDeclarationAndTheControlStatementStaysWithinAMonth)
{
    locality("CZ");
    open();
    inTable([&](Tfrm_afatabl *t) {
        t->OutputFileDir->setText(folder.path());
        // The answers are queued ahead because the questions are asked within the click that
        // follows.
        for (int i = 0; i < 3; ++i)
            dialogs.answerNext(mrYes);
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
    });
    QStringList prefixes;
    for (const QString &f : written())
        prefixes << f.left(6);
    // The order is alphabetical, as written() sorts by name; it says nothing about the order in
    // which the files were made.
    EXPECT_EQ(prefixes, (QStringList{QStringLiteral("DPDPH_"), QStringLiteral("KHDPH_"), QStringLiteral("SHDPH_")}));
    // After the six-character prefix comes the end of the period, as in DPDPH_2095.06.30_, and the
    // rest of the name is left open.
    for (const QString &f : written())
        EXPECT_TRUE(f.startsWith(f.left(6) + QStringLiteral("%1.06.30_").arg(kReturnYear))) << f.toStdString();
    // The first window is closed and deleted before the second is opened, as the form pointer can
    // hold just one.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Two months: no control statement, with the Czech message.
    for (const QString &f : written())
        QFile::remove(folder.filePath(f));
    // Now 1 June to 31 July, longer than the one month a control statement may cover.
    open(7);
    dialogs.clear();
    inTable([&](Tfrm_afatabl *t) {
        t->OutputFileDir->setText(folder.path());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
    });
    prefixes.clear();
    for (const QString &f : written())
        prefixes << f.left(6);
    // KHDPH_ is missing while the other two are still written, so the refusal does not stop the
    // rest.
    EXPECT_EQ(prefixes, (QStringList{QStringLiteral("DPDPH_"), QStringLiteral("SHDPH_")}));
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("Kontrolní hlášení se nemůže generovat pro období delší než měsíc!")));
}

TEST_F(VatReturns, TheRomanianServerCopyIsRemovedEvenWithoutAFolder)
{
    locality("RO");
    open();
    // isHidden() reports whether the box itself was hidden, so this checks that the itemised list
    // is on offer under this locality.
    ASSERT_FALSE(form->chkTetel->isHidden());
    // The other two choices are switched off so that the itemised list is the one output asked
    // for.
    form->chkFizetendo->setChecked(false);
    form->chkVissza->setChecked(false);
    form->chkTetel->setChecked(true);
    // Both sources of a folder are empty, the chooser here and the field in the action below.
    chosen.clear();
    bool disabled = false;
    inTable([&](Tfrm_afatabl *t) {
        t->OutputFileDir->clear();
        QTest::mouseClick(t->RB_vat65, Qt::LeftButton);
        // The button is read while the table window still exists; it must be disabled after the
        // run.
        disabled = !t->RB_vat65->isEnabled();
    });
    const QString name = form->GeneratedFileName();
    // Year and two-digit month are followed by L, the type of a one-month period:
    // D394_209506_L.xml.
    EXPECT_EQ(name, QStringLiteral("D394_%1%2_L.xml").arg(kReturnYear).arg(QStringLiteral("06")));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(written().isEmpty());
    // Looks straight into the server's own file directory, because an empty export folder alone
    // would not prove that the temporary copy is gone.
    EXPECT_FALSE(QFile::exists(QDir(server.filesDir()).filePath(QStringLiteral("tmp/") + name)));
}

TEST_F(VatReturns, TheMSheetSumsOnlyNetAndVat)
{
    open();
    QStringList summed;
    int boxes = 0;
    inTable([&](Tfrm_afatabl *t) {
        // The sheet opens from within the table window, so its action is registered inside the
        // table's action and both windows are open at once. Its back button must be pressed for
        // the click on RB_m to return.
        qiro::test::OnModal<Tfrm_afatabl_m> sheet([&](Tfrm_afatabl_m *m) {
            for (TZcxGridDBTableView *v : {m->tv1, m->tv2}) {
                // Headers are dragged into the box above them to group the rows by them.
                boxes += v->GroupByBoxWidget()->isVisibleTo(m) ? 1 : 0;
                QStringList one;
                // A column counts as summed if it has a total in the grid's footer or in a group's
                // footer, so a stray sum in either place would show up.
                for (int i = 0; i < v->ColumnCount(); ++i)
                    if (v->GetColumn(i)->FooterKind == qiro::grid::skSum ||
                        v->GetColumn(i)->GroupFooterKind == qiro::grid::skSum)
                        one << v->GetColumn(i)->FieldName();
                summed << one.join(u',');
            }
            QTest::mouseClick(m->bbtnVissza, Qt::LeftButton);
        });
        QTest::mouseClick(t->RB_m, Qt::LeftButton);
        EXPECT_TRUE(sheet.answered());
    });
    // The names are in column order and unsorted, so moving NETTO behind VAT would also fail here.
    EXPECT_EQ(summed, (QStringList{QStringLiteral("NETTO,VAT"), QStringLiteral("NETTO,VAT")}));
    EXPECT_EQ(boxes, 2);
}

} // namespace
