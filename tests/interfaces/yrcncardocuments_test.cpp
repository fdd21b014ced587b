// The vehicles' documents and claims at the importer, against the stand-in: the local
// names of opened and exported files, one vehicle's documents uploaded, opened and
// deleted, a file the store does not hold, the exports in list order and the claims.

#include "../base/testlanguagesource.h"
#include "chooserfixture.h"

#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/core/yrcncarreportdocs.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcncardocuments.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using choosertest::OnModal;

// Neither function needs the session fixture: both build a name from strings alone, so this is a
// plain TEST without login, server or window.
TEST(NcarDocumentNames, StayInTheirFolderAndKeepTheExtension)
{
    struct Case
    {
        const char *vin;
        int position;
        // The export name is the vin, an underscore, the position and the last extension of the
        // file name. "../../etc/kep.tar.gz" at position 2 therefore gives "_2.gz", with neither
        // its folders nor ".tar", and "szerzodes" ends at "_3" without a dangling dot. Folder
        // parts in the vin are dropped too, so "../TMAH" becomes "TMAH".
        const char *fileName, *expected;
    } exports[] = {{"TMAH351AGSJ250412", 1, "forgalmi.pdf", "TMAH351AGSJ250412_1.pdf"},
                   {"TMAH351AGSJ250412", 3, "szerzodes", "TMAH351AGSJ250412_3"},
                   {"TMAH351AGSJ250412", 2, "../../etc/kep.tar.gz", "TMAH351AGSJ250412_2.gz"},
                   {"../TMAH", 4, "a.txt", "TMAH_4.txt"}};
    for (const Case &c : exports)
        EXPECT_EQ(qiro::interfaces::NcarDocumentExportName(QLatin1String(c.vin), c.position,
                                                           QLatin1String(c.fileName)),
                  QLatin1String(c.expected))
            << c.fileName;
    EXPECT_EQ(qiro::interfaces::NcarDocumentOpenName(QStringLiteral("{G-1}"), QStringLiteral("pdf")),
              QStringLiteral("{G-1}.pdf"));
    // An empty extension adds no dot; the name is then the guid alone, as for a document stored
    // without an extension.
    EXPECT_EQ(qiro::interfaces::NcarDocumentOpenName(QStringLiteral("{G-1}"), QString()),
              QStringLiteral("{G-1}"));
    // The guid goes through the same cut as a file name: only the part after the last slash
    // survives, so the result cannot climb out of the folder it is joined to.
    EXPECT_EQ(qiro::interfaces::NcarDocumentOpenName(QStringLiteral("../../x"), QStringLiteral("sh")),
              QStringLiteral("x.sh"));
}

// Gives each test a logged-in session, two seeded vehicles and a replaced document opener. The
// tests share these rows by their order as well as by their ids, because they focus rows by index
// and expect export positions counted from one.
class YrcNcarDocuments : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropPortalConnection();
        ASSERT_TRUE(temp.isValid());
        // A vehicle of the demo dealer with three documents (the second without its file
        // extension) and one of another dealer.
        serverSql(QStringLiteral(
            "insert into yrc_ncar_sell_report (id, report_type, basic_data_id, cus_id, site_id, order_no, "
            "vin, "
            "customer_status, new_used_flag, model, perform_date) values (42951, 'S', '{ND-TEST-1}', 7301, "
            "11, "
            "'ND-T-1', 'NDTEST0000000001', 2, 'new', 'Tucson', datetime('now', '-10 days')), (42952, 'S', "
            "'{ND-TEST-2}', 7302, 41002, 'ND-T-2', 'NDTEST0000000002', 0, 'new', 'Kona', datetime('now', "
            "'-10 days'))"));
        // The creation dates fall three, two and one days back, which matches the order the tests
        // expect in the lists: forgalmi.txt at row 0, szerzodes at row 1, torzskonyv.pdf at row 2.
        // Changing a date or adding a row here shifts the row indexes and the "_1", "_2", "_3"
        // names used below.
        serverSql(QStringLiteral(
            "insert into yrc_ncar_document (id, basic_data_id, cus_id, file_guid, file_name, file_extension, "
            "file_type_id, file_data, usr_id, create_date) values (42951, '{ND-TEST-1}', 7301, '{ND-G-1}', "
            "'forgalmi.txt', 'txt', 42001, 'ZWxzxZE=', 501, datetime('now', '-3 days')), (42952, "
            "'{ND-TEST-1}', "
            "7301, '{ND-G-2}', 'szerzodes', '', 42003, 'bcOhc29kaWs=', 501, datetime('now', '-2 days')), "
            "(42953, "
            "'{ND-TEST-1}', 7301, '{ND-G-3}', 'torzskonyv.pdf', 'pdf', 42002, 'aGFybWFkaWs=', 501, "
            "datetime('now', "
            "'-1 days'))"));
        // The opener is kept before it is overwritten, so TearDown can put it back. The
        // replacement starts no desktop program; it only appends the local path to opened, where a
        // test can count and read what would have been shown.
        m_opener = YrcDocumentOpener();
        YrcDocumentOpener() = [this](const QUrl &url) { opened << url.toLocalFile(); };
        ASSERT_TRUE(EnsureYrcDataModule());
    }
    void TearDown() override
    {
        // The replacement captures this fixture object, which is destroyed after the test. Without
        // the restore a later call of the opener would reach a dead object.
        YrcDocumentOpener() = m_opener;
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // A file that cannot be opened yields "<missing>" and not an empty array, so a failed
    // comparison tells an absent file from an empty one.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Reads one field of every row, in dataset order, as text. Comparing the result checks
    // content, count and order at once, and an index found in it is also the row index to focus in
    // the grid.
    static QStringList column(const TZRpcClientDBDataset *set, const char *field)
    {
        QStringList out;
        for (int r = 0; r < YrcRowCount(*set); ++r)
            out << YrcValueAt(*set, r, field).toString();
        return out;
    }
    // Answers the folder chooser with a folder, or the file chooser with a file.
    static void answerPath(QFileDialog *d, const QString &path)
    {
        // The line edit is found by the object name that Qt's own file dialog gives it; a native
        // dialog has no such child. The assertion then ends only this helper, not the test that
        // called it.
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }
    QTemporaryDir temp;
    QStringList opened;
    std::function<void(const QUrl &)> m_opener;
};

TEST_F(YrcNcarDocuments, OneVehiclesDocumentsAreUploadedOpenedAndDeleted)
{
    const QString upload = temp.filePath(QStringLiteral("adasveteli.pdf"));
    {
        // The inner block closes the file before the dialog reads it, so the bytes are flushed.
        // The same text is compared after the upload and download, and its accented letters would
        // show a conversion on the way.
        QFile f(upload);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("adásvételi szerződés");
    }
    bool changed = false;
    TestLanguageSource language;
    // The list holds one text per language, and language 1 selects the second entry. The caption
    // check on btnView inside the dialog depends on this being set before the dialog is built.
    language.Put(1103022, {QString(), QStringLiteral("&View")});
    language.SetActiveLanguage(1);
    // The handler is registered before ShowNcarDocumentInsUpd is called further down, because that
    // call returns only after the dialog has closed. What the test needs afterwards is copied to
    // outer variables while the dialog still exists.
    OnModal<Tfrmncar_documentInsUpd> dialog([&](Tfrmncar_documentInsUpd *w) {
        EXPECT_EQ(w->eVin->text(), QStringLiteral("NDTEST0000000001"));
        EXPECT_EQ(w->btnView->text(), QStringLiteral("&View"));
        EXPECT_EQ(column(w->qryDocs(), "file_name"),
                  (QStringList{QStringLiteral("forgalmi.txt"), QStringLiteral("szerzodes"),
                               QStringLiteral("torzskonyv.pdf")}));
        // A type chosen by a double click, then the file. The picker stands in the middle of
        // the screen, not over the dialog that opened it.
        w->move(0, 0);
        // Both handlers must stand before the click on btnNew: the type picker and then the file
        // chooser open within that one click, so nothing could be registered between them.
        OnModal<Timp_file_type_frm> types([&](Timp_file_type_frm *p) {
            const QPoint middle = p->screen()->availableGeometry().center();
            // The tolerance allows for rounding when a window is centred. Being off by one pixel
            // both ways gives 2 and passes; two across and one down gives 3 and fails.
            EXPECT_LE((p->frameGeometry().center() - middle).manhattanLength(), 2)
                << p->frameGeometry().center().x() << "," << p->frameGeometry().center().y();
            const int row = column(p->qry(), "descrtiption").indexOf(QStringLiteral("Adásvételi szerződés"));
            ASSERT_GE(row, 0);
            p->tv->SetFocusedRowIndex(row);
            // visualRect answers in viewport coordinates, which is why both clicks are sent to the
            // viewport and not to the grid itself.
            const QRect cell = p->tv->visualRect(p->tv->model()->index(row, 0));
            QTest::mouseClick(p->tv->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(p->tv->viewport(), Qt::LeftButton, {}, cell.center());
        });
        OnModal<QFileDialog> file([&](QFileDialog *d) { answerPath(d, upload); });
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        EXPECT_TRUE(types.answered());
        EXPECT_TRUE(file.answered());
        const QStringList names = column(w->qryDocs(), "file_name");
        // Three seeded documents and the uploaded one make four. The new one comes last, so row 3
        // is the row focused for the view step.
        ASSERT_EQ(names.size(), 4);
        EXPECT_EQ(names.last(), QStringLiteral("adasveteli.pdf"));

        // The new one opened: staged by the importer, downloaded, given to the desktop.
        w->tv->SetFocusedRowIndex(3);
        QTest::mouseClick(w->btnView, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.at(0).endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(contents(opened.at(0)), QByteArray("adásvételi szerződés"));
        QFile::remove(opened.at(0));

        // Deleted without a question; listed again with the deleted ones.
        w->tv->SetFocusedRowIndex(0);
        {
            // The recorder would answer No to a question. An empty message list together with the
            // vanished row shows that the delete ran without asking.
            qiro::test::MessageDialogRecorder none{mrNo};
            QTest::mouseClick(w->btnDel, Qt::LeftButton);
            EXPECT_TRUE(none.messages().isEmpty());
        }
        EXPECT_FALSE(column(w->qryDocs(), "file_name").contains(QStringLiteral("forgalmi.txt")));
        w->btndeletedToo->setChecked(true);
        EXPECT_TRUE(column(w->qryDocs(), "file_name").contains(QStringLiteral("forgalmi.txt")));
        // Read before the click on Cancel, while the dialog is still open.
        changed = w->Changed();
        QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
    });
    // True although the dialog was left by Cancel: the upload and the delete were already stored
    // when their buttons were pressed, and the result tells whether something changed, not which
    // button closed the dialog.
    EXPECT_TRUE(ShowNcarDocumentInsUpd(1, QStringLiteral("{ND-TEST-1}"), QStringLiteral("NDTEST0000000001"),
                                       nullptr, QStringLiteral("2"), QStringLiteral("ND-T-1")));
    EXPECT_TRUE(dialog.answered());
    EXPECT_TRUE(changed);
    // Joins the picked type, the vehicle's customer and the extension taken from the file name. In
    // SQL a null in one of them makes the whole text null, so one comparison covers all three.
    EXPECT_EQ(serverValue(QStringLiteral("select file_type_id || '|' || cus_id || '|' || file_extension from "
                                         "yrc_ncar_document where file_name = 'adasveteli.pdf'")),
              QStringLiteral("42003|7301|pdf"));
    // The delete only marks the row with 'y'. That is how the dialog could list it again, and how
    // a later test brings a document back by clearing the mark.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from yrc_ncar_document where id = 42951")),
              QStringLiteral("y"));
    // The upload remembers the folder of the chosen file, not the file itself.
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(QStringLiteral("VNKINI_STORE"),
                                                       QStringLiteral("yrc_ncar_document_dir"), QString()),
              QFileInfo(upload).absolutePath());
}

TEST_F(YrcNcarDocuments, AFileTheStoreDoesNotHoldIsNamedAndNothingOpens)
{
    // The row stays and only its content goes, so the document is still listed and the failure
    // appears first when it is viewed. Id 42953 is the third row, index 2, with the guid {ND-G-3}
    // that the message names.
    serverSql(QStringLiteral("update yrc_ncar_document set file_data = null where id = 42953"));
    OnModal<Tfrmncar_documentInsUpd> dialog([&](Tfrmncar_documentInsUpd *w) {
        w->tv->SetFocusedRowIndex(2);
        dialogs.clear();
        QTest::mouseClick(w->btnView, Qt::LeftButton);
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    // Closed by Ok, yet false: a failed view changes nothing. Together with the true after Cancel
    // in the test above, this fixes the meaning of the result.
    EXPECT_FALSE(ShowNcarDocumentInsUpd(1, QStringLiteral("{ND-TEST-1}"), QStringLiteral("NDTEST0000000001"),
                                        nullptr, QStringLiteral("2"), QStringLiteral("ND-T-1")));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A qiro_connect/ncar_documents_tmp/{ND-G-3} fájl nem található")});
    EXPECT_TRUE(opened.isEmpty());
    // Another dealer's vehicle is refused by the importer.
    EXPECT_THROW(
        PortalCall(QStringLiteral("connectclient.YRCDealerDocumentDocumentsForVHC"),
                   {QVariantMap{{QStringLiteral("pncar_basic_data_id"), QStringLiteral("{ND-TEST-2}")}}},
                   false),
        std::exception);
}

TEST_F(YrcNcarDocuments, ExportsSaveTheVehiclesDocumentsByVinAndPositionInListOrder)
{
    Tyrc_ncar_document_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.btnFinilize->isVisible()) << "a dealer has no per-vehicle export";
    EXPECT_FALSE(w.dbc_site->isVisible());
    EXPECT_TRUE(w.chk_SendlDate->isChecked());
    // Empties the record of sent calls, so the loop after the search sees only what the search
    // itself sent.
    takeSent();
    w.chk_SendlDate->setChecked(false);
    // Both seeded vins begin with "NDTEST", so the filter alone would match two vehicles. The
    // single row expected below shows that the other dealer's vehicle is left out.
    w.e_vin->setText(QStringLiteral("NDTEST"));
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    QStringList items;
    for (const choosertest::Sent &s : takeSent())
        if (s.method == QLatin1String("connectclient.YRCDealerDocumentReport"))
            items << s.params.at(0).toObject().value(QStringLiteral("byItem")).toString();
    // One click sends the report twice, first per vehicle and then per file. The first fills
    // qrySearch with a document count, the second qrySearch2 with a row for each document.
    EXPECT_EQ(items, (QStringList{QStringLiteral("n"), QStringLiteral("y")}));
    ASSERT_EQ(column(w.qrySearch(), "vin"), QStringList{QStringLiteral("NDTEST0000000001")});
    EXPECT_EQ(column(w.qrySearch(), "doc_number"), QStringList{QStringLiteral("3")});
    ASSERT_EQ(column(w.qrySearch2(), "file_name"),
              (QStringList{QStringLiteral("forgalmi.txt"), QStringLiteral("szerzodes"),
                           QStringLiteral("torzskonyv.pdf")}));

    // "&Módosít" opens the vehicle's documents; a delete there reloads the list.
    OnModal<Tfrmncar_documentInsUpd> edit([](Tfrmncar_documentInsUpd *d) {
        d->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(d->btnDel, Qt::LeftButton);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    w.cx_gridTV1->SetFocusedRowIndex(0);
    QTest::mouseClick(w.btnEdit, Qt::LeftButton);
    ASSERT_TRUE(edit.answered());
    // The count falls from 3 to 2 with no new search click, so the window reloaded by itself after
    // the edit dialog reported a change.
    EXPECT_EQ(column(w.qrySearch(), "doc_number"), QStringList{QStringLiteral("2")});
    // Undoes the delete directly in the database, which the window cannot notice; the search must
    // be pressed again before the exports can count on three documents.
    serverSql(QStringLiteral("update yrc_ncar_document set deleted = null where id = 42951"));
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    ASSERT_EQ(column(w.qrySearch(), "doc_number"), QStringList{QStringLiteral("3")});

    // From the per-file page: only the chosen file, with its place among the vehicle's.
    const QString folder = temp.filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // A file already under the export's name. The later check for the new content shows that
        // it is overwritten, not kept or given another name.
        QFile old(QDir(folder).filePath(QStringLiteral("NDTEST0000000001_3.pdf")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("régi");
    }
    w.pctrlData->setCurrentIndex(1);
    w.ZcxGridDBTableView1->ClearSelection();
    // Only the third row is selected, yet the file must be called "_3": the number is the
    // document's place among the vehicle's documents, not its place in the selection, which would
    // give "_1".
    w.ZcxGridDBTableView1->SetFocusedRowIndex(2);
    w.ZcxGridDBTableView1->selectRow(2);
    OnModal<QFileDialog> choose([&](QFileDialog *d) { answerPath(d, folder); });
    QTest::mouseClick(w.ZBitBtn2, Qt::LeftButton);
    ASSERT_TRUE(choose.answered());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("NDTEST0000000001_3.pdf")});
    EXPECT_EQ(contents(QDir(folder).filePath(QStringLiteral("NDTEST0000000001_3.pdf"))),
              QByteArray("harmadik"));
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(
                  QStringLiteral("VNKINI_STORE"), QStringLiteral("yrc_ncar_document_exp_dir"), QString()),
              QDir(folder).absolutePath());

    // Every document of the vehicle; a file the store lost stops the export at it.
    const QString all = temp.filePath(QStringLiteral("all"));
    ASSERT_TRUE(QDir().mkpath(all));
    w.ZcxGridDBTableView1->SelectAll();
    OnModal<QFileDialog> chooseAll([&](QFileDialog *d) { answerPath(d, all); });
    QTest::mouseClick(w.ZBitBtn2, Qt::LeftButton);
    ASSERT_TRUE(chooseAll.answered());
    // Sorted by name, so the comparison does not depend on the order in which the file system
    // returns entries.
    EXPECT_EQ(QDir(all).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("NDTEST0000000001_1.txt"), QStringLiteral("NDTEST0000000001_2"),
                           QStringLiteral("NDTEST0000000001_3.pdf")}));
    EXPECT_EQ(contents(QDir(all).filePath(QStringLiteral("NDTEST0000000001_2"))), QByteArray("második"));

    // The gap is put in the middle on purpose: with the second document lost, the first is already
    // written and stays, while the third is never reached.
    serverSql(QStringLiteral("update yrc_ncar_document set file_data = null where id = 42952"));
    const QString stopped = temp.filePath(QStringLiteral("stopped"));
    ASSERT_TRUE(QDir().mkpath(stopped));
    dialogs.clear();
    w.ZcxGridDBTableView1->SelectAll();
    OnModal<QFileDialog> chooseStopped([&](QFileDialog *d) { answerPath(d, stopped); });
    QTest::mouseClick(w.ZBitBtn2, Qt::LeftButton);
    EXPECT_EQ(QDir(stopped).entryList(QDir::Files), QStringList{QStringLiteral("NDTEST0000000001_1.txt")});
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A qiro_connect/ncar_documents_tmp/{ND-G-2} fájl nem található")});
    // The setting still holds the folder of the previous, complete export.
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(
                  QStringLiteral("VNKINI_STORE"), QStringLiteral("yrc_ncar_document_exp_dir"), QString()),
              QDir(all).absolutePath())
        << "a stopped export does not remember its folder";

    // Left by "&Kilép", the window keeps the size it had.
    w.resize(w.minimumSizeHint().width() + 3, w.minimumSizeHint().height() + 3);
    // Taken before the exit click, to compare with what closing stores. The three extra pixels
    // above keep the size over the minimum hint and different from it, so a stored default would
    // not pass.
    const QSize left = w.size();
    QTest::mouseClick(w.btn_exit2, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'yrc_ncar_document_frm' and key_value = 'width'")),
              QString::number(left.width()));
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'yrc_ncar_document_frm' and key_value = 'height'")),
              QString::number(left.height()));
}

TEST_F(YrcNcarDocuments, TheClaimsOfOneVehicleAndAllOfTheDealersAreListed)
{
    // One claim for each dealer's vehicle. The second must stay out of both lists below.
    serverSql(QStringLiteral(
        "insert into yrc_ncar_claim (id, basic_data_id, cus_id, recording_date, description, "
        "netto_price, status) values (42951, '{ND-TEST-1}', 7301, datetime('now'), "
        "'Flotta kedvezmény', 250000, 'Beadva'), (42952, '{ND-TEST-2}', 7302, datetime('now'), "
        "'Más kereskedőé', 1, 'Beadva')"));
    QStringList listed;
    QString vin, amount;
    bool fixed = false;
    OnModal<Tfrmncar_claims> one([&](Tfrmncar_claims *w) {
        listed = column(w->qryClaims(), "description");
        vin = w->eVin->text();
        amount = w->tv->CellText(0, w->tv->ColumnByFieldName(QStringLiteral("NETTO_PRICE"))->Index());
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        fixed = w->minimumSize() == w->maximumSize();
        QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
    });
    TNcarClaimsRequest request;
    request.mode = 1;
    request.basicDataId = QStringLiteral("{ND-TEST-1}");
    request.vin = QStringLiteral("NDTEST0000000001");
    EXPECT_FALSE(TInterfacesServices::ShowNcarClaims(request));
    ASSERT_TRUE(one.answered());
    EXPECT_EQ(listed, QStringList{QStringLiteral("Flotta kedvezmény")});
    EXPECT_EQ(vin, QStringLiteral("NDTEST0000000001"));
    // Amounts grouped by thousands as every amount the desk reads; one vehicle's claims in a
    // dialog of one size.
    EXPECT_EQ(amount, QStringLiteral("250") + TFormatSettings::Current().ThousandSeparator + QStringLiteral("000") +
                          TFormatSettings::Current().DecimalSeparator + QStringLiteral("00"));
    EXPECT_TRUE(fixed);

    OnModal<Tfrmncar_claims> all([&](Tfrmncar_claims *w) {
        listed = column(w->qryClaims(), "description");
        QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
    });
    // Reuses listed, which the second handler overwrites. Here the test asks only whether a claim
    // is contained, so further claims of the same dealer would not break it, unlike the exact
    // comparison for one vehicle.
    ShowNcarAllClaims();
    ASSERT_TRUE(all.answered());
    EXPECT_TRUE(listed.contains(QStringLiteral("Flotta kedvezmény")));
    EXPECT_FALSE(listed.contains(QStringLiteral("Más kereskedőé")));
}

} // namespace
