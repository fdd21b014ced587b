// The attachment windows against the reference server: the frame a record's window
// embeds (its conditions, columns, switches and the card it opens), the attachments
// window as register, card and chooser, several files attached at once, the silent
// attach, and the attachment types of the lookup cache.

#include "attachmenttestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zfileutil.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/attachments/attachmenttypes.h"
#include "rpc/rpcdataset.h"
#include "shell/recordchoosers.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Logs in for every test and adds the helpers that write an attachment, read the names out of a
// list and click a column header.
class AttachmentWindowsTest : public attachmenttest::AttachmentsTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the registers' fixture and the work folder, which the
        // login and the helpers below rely on.
        AttachmentsTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // An attachment of the keys given, written as the store writes one.
    int attach(const QString &name, TAttachmentCard card)
    {
        // The card is a copy, so the caller's own keeps its empty GUID and id and can be used for
        // the next attachment, which then gets its own archive and row. A card without a type
        // becomes type 3.
        card.typeId = card.typeId ? card.typeId : 3;
        card.dir = AttachmentServerDir();
        // The file's content is its own name, so the files of a test differ from one another.
        EXPECT_TRUE(PackAttachmentFile(nullptr, card, writeFile(name, name.toUtf8())));
        EXPECT_TRUE(WriteAttachmentRecord(card));
        return card.id;
    }

    // The names come back sorted, so the result tells which rows are listed but not in what order.
    static QStringList names(TZcxGridDBTableView *view)
    {
        QStringList out;
        // The column is found by its field, because its position depends on the layout of the
        // grid.
        const int column = view->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME"))->Index();
        for (int row = 0; row < view->RowCount(); ++row)
            out << view->CellText(row, column);
        out.sort();
        return out;
    }

    // A click on the header of the column of that field.
    static void clickHeader(TZcxGridDBTableView *view, const char *field)
    {
        const int section = view->ColumnByFieldName(QString::fromLatin1(field))->Index();
        QHeaderView *header = view->horizontalHeader();
        // The click goes to the middle of the section, as one near its edge would be taken for
        // resizing the column. sectionViewportPosition allows for a header that is scrolled
        // sideways, so the point is right for the viewport.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    }
};

// Four attachments are spread over a customer, two versions of a vehicle and a repair order, and
// one frame is then pointed at each in turn. Every step changes the state of the same frame, so
// their order counts.
TEST_F(AttachmentWindowsTest, TheFrameListsTheAttachmentsOfItsRecord)
{
    TAttachmentCard c;
    c.cusId = 6;
    attach(QStringLiteral("ugyfel.pdf"), c);
    // The same card goes on with its customer, so the second file belongs to customer 6 and to
    // vehicle 21.
    c.carId = 21;
    attach(QStringLiteral("forgalmi-uj.jpg"), c);
    TAttachmentCard oldVersion;
    // Vehicle 20 is another version of vehicle 21. This file has no customer, which matters when
    // the customer and the vehicle are asked for together.
    oldVersion.carId = 20;
    attach(QStringLiteral("forgalmi-regi.jpg"), oldVersion);
    TAttachmentCard order;
    order.wkfId = 1;
    order.cusId = 6;
    const int orderAttachment = attach(QStringLiteral("munkalap.pdf"), order);
    dialogs.answerNext(mrYes);
    // The order's attachment belongs to customer 6 too, but is deleted at once, so the customer's
    // list below must leave it out.
    ASSERT_TRUE(DeleteOrRestoreAttachment(orderAttachment, QStringLiteral("munkalap.pdf"), false));

    // The host is declared before the panel, so the panel is destroyed first and has left its
    // parent by then. In the other order the host would delete a child that lives on the stack.
    QWidget host;
    QWidget panel(&host);
    Tattachment_frame_frm *frame = EmbedAttachmentFrame(&panel, TAttachmentOwner::Customer, 6);
    host.show();
    // The customer alone: every live attachment of the customer.
    EXPECT_EQ(names(frame->gridDBTView), (QStringList{"forgalmi-uj.jpg", "ugyfel.pdf"}));
    EXPECT_TRUE(frame->cb_related->isHidden());
    EXPECT_FALSE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM"))->Visible());
    // A customer with a vehicle: the vehicle's attachments, of every version of it.
    TAttachmentFilterRec filter;
    // Each call adds its owner to the filter and leaves the other in place, so after the two calls
    // both the customer and the vehicle are set.
    SetAttachmentOwner(filter, TAttachmentOwner::Customer, 6, QStringLiteral("Tóth Gábor"));
    SetAttachmentOwner(filter, TAttachmentOwner::Vehicle, 21, QStringLiteral("NFR-311"));
    frame->ApplyFilter(filter, true, true);
    // The vehicle alone decides: the file of version 20 is listed though it has no customer, and
    // ugyfel.pdf, which has only the customer, is gone.
    EXPECT_EQ(names(frame->gridDBTView), (QStringList{"forgalmi-regi.jpg", "forgalmi-uj.jpg"}));
    EXPECT_FALSE(frame->cb_related->isHidden());
    EXPECT_TRUE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM"))->Visible());
    EXPECT_TRUE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("VIN_NUMBER"))->Visible());
    EXPECT_FALSE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("WKF_NUMBER"))->Visible());
    // A repair order: its deleted attachment only with "Töröltek is", then Modify is off.
    ShowAttachmentsOf(frame, TAttachmentOwner::RepairOrder, 1);
    // The order's one attachment is deleted, so the list is empty. Show needs a row and is off;
    // New does not and stays on.
    EXPECT_TRUE(names(frame->gridDBTView).isEmpty());
    EXPECT_FALSE(frame->btnShow->isEnabled());
    EXPECT_TRUE(frame->btnNew->isEnabled());
    QTest::mouseClick(frame->cb_deleted, Qt::LeftButton);
    EXPECT_EQ(names(frame->gridDBTView), QStringList{"munkalap.pdf"});
    EXPECT_TRUE(frame->btnShow->isEnabled());
    // Delete stays on for a deleted row because it restores it, while Modify and Open are off
    // until that is done.
    EXPECT_TRUE(frame->btnDelete->isEnabled());
    EXPECT_FALSE(frame->btnModify->isEnabled());
    EXPECT_FALSE(frame->btnOpenAttachment->isEnabled());
    EXPECT_TRUE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("WKF_NUMBER"))->Visible());
    // Delete on a deleted row restores it.
    dialogs.answerNext(mrYes);
    // The key is meant for the list, so the focus is moved there first; the click on the check box
    // may have left it elsewhere.
    frame->gridDBTView->setFocus();
    pressKey(frame->gridDBTView, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from attachment where attachment_id = %1")
                              .arg(orderAttachment)),
              QStringLiteral("-"));
    // Without the edit rights nothing can be made or changed.
    frame->ApplyFilter(filter, false, false);
    // The filter is again the customer with the vehicle, whose rows are not deleted, so Modify is
    // off for want of the right and not because of the row. Viewing needs no edit right.
    EXPECT_FALSE(frame->btnNew->isEnabled());
    EXPECT_FALSE(frame->btnModify->isEnabled());
    EXPECT_TRUE(frame->btnShow->isEnabled());
}

// The conditions are built as text and examined as text; no query is run with them.
TEST_F(AttachmentWindowsTest, FrameConditionsBindEveryValue)
{
    struct Case
    {
        const char *what;
        TAttachmentFilterRec filter;
        // The state of the "related" switch handed to the function; relatedVisible below is what
        // the function answers, that is whether the switch is offered for this filter.
        bool related;
        QStringList mustContain;
        bool relatedVisible;
    };
    TAttachmentFilterRec customerOnly;
    customerOnly.CusId = 6;
    TAttachmentFilterRec customerAndOrder = customerOnly;
    customerAndOrder.WkfId = 1;
    TAttachmentFilterRec customerAndArticle = customerOnly;
    customerAndArticle.ArtId = 4;
    TAttachmentFilterRec deal;
    // This key is a text and holds a quote and a statement of its own. If it were written into the
    // SQL and not bound, "drop table" would turn up in the result, which the loop below checks
    // for.
    deal.HgkId = QStringLiteral("7'; drop table attachment; --");
    TAttachmentFilterRec typed;
    typed.AttachmentTypeCode = QStringLiteral("part_photo");
    // A repair order replaces the customer and takes :pf0 itself, whereas an article is added to
    // the customer and becomes :pf1. For a used deal the switch changes the condition: with it the
    // key must be equal and is used a second time under the same :pf0, without it the key is
    // compared by a like that ignores letter case.
    const Case cases[] = {
        {"customer alone", customerOnly, false, {"att.cus_id = :pf0", "att.deleted is null"}, false},
        {"customer with a repair order", customerAndOrder, false, {"att.wkf_id = :pf0"}, false},
        {"customer with an article", customerAndArticle, false, {"att.cus_id = :pf0", "att.art_id = :pf1"}, false},
        {"used deal, related", deal, true, {"att.hgk_id = :pf0", "vo.BASIC_DATA_ID = :pf0"}, true},
        {"used deal", deal, false, {"upper(att.hgk_id) like upper(:pf0)"}, true},
        {"type code", typed, false, {"t.attachment_type_code = :pf0"}, false},
    };
    for (const Case &c : cases) {
        // New for each case, like the placeholders, which begin at :pf0 every time.
        TAttachmentParams params;
        bool relatedVisible = false;
        const QString sql =
            AttachmentFrameConditions(c.filter, c.related, false, false, params, relatedVisible).join(u'\n');
        for (const QString &part : c.mustContain)
            EXPECT_TRUE(sql.contains(part)) << c.what << ": " << sql.toStdString();
        EXPECT_EQ(relatedVisible, c.relatedVisible) << c.what;
        EXPECT_FALSE(sql.contains(QStringLiteral("drop table"))) << c.what;
        // Both sides are turned into strings, because comparing the const char pointers would
        // compare addresses and not the text.
        if (QString(QLatin1String(c.what)) == QLatin1String("customer with a repair order")) {
            EXPECT_FALSE(sql.contains(QStringLiteral("cus_id"))) << sql.toStdString();
        }
    }
    // A name is accepted for its extension, isdoc or xml, or for having isdoc within it, as in
    // faktura_isdoc.pdf. Letter case does not count.
    const struct
    {
        const char *name;
        bool accepted;
    } names[] = {{"szamla.ISDOC", true}, {"faktura_isdoc.pdf", true}, {"E-SZAMLA.XML", true}, {"kep.jpg", false}};
    for (const auto &n : names)
        EXPECT_EQ(IsInvoiceImportName(QLatin1String(n.name)), n.accepted) << n.name;
}

// The attachment already listed has a vehicle besides the customer, so a new card that took its
// keys from the current row and not from the frame's owner would show a vehicle.
TEST_F(AttachmentWindowsTest, NewOnTheCustomerCardMakesAnAttachmentOfTheCustomerOnly)
{
    TAttachmentCard c;
    c.cusId = 6;
    c.carId = 21;
    attach(QStringLiteral("forgalmi.jpg"), c);
    QWidget panel;
    // The customer's name is passed in along with the key, and the new card is expected to show
    // just this text.
    Tattachment_frame_frm *frame = EmbedAttachmentFrame(&panel, TAttachmentOwner::Customer, 6,
                                                        QStringLiteral("Nagy Bt."), true);
    panel.show();
    ASSERT_EQ(names(frame->gridDBTView), QStringList{"forgalmi.jpg"});
    const QString file = writeFile(QStringLiteral("szerzodes.pdf"), QByteArray("%PDF szerződés"));
    bool carKeyEmpty = false;
    QString customerShown;
    // This chooser opens from within the card, so its handler is set before the card is opened;
    // the two windows are then modal one inside the other.
    OnModal<Tattachment_type_frm> typeChooser([](Tattachment_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Szerződés")));
        pressKey(w->tv, Qt::Key_Return);
    });
    OnModal<Tattachment_frm> card([&](Tattachment_frm *w) {
        // Page 1 is the card; the window has to open on it and not on the list.
        EXPECT_EQ(w->pc_attachment->currentIndex(), 1);
        customerShown = w->cmbe_card_cus->text();
        carKeyEmpty = w->k_lic_plate->text().isEmpty();
        w->cmbe_card_type->ClickButton();
        // The Load button takes its files from here, so the test does not have to answer a file
        // dialog.
        w->PresetFiles = QStringList{file};
        QTest::mouseClick(w->btnLoadAttachment, Qt::LeftButton);
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(card.answered());
    EXPECT_TRUE(typeChooser.answered());
    EXPECT_EQ(customerShown, QStringLiteral("Nagy Bt."));
    EXPECT_TRUE(carKeyEmpty);
    // Type 3 is the "Szerződés" picked in the chooser, and 6 the frame's customer. A vehicle left
    // null shows as 0 through coalesce.
    EXPECT_EQ(serverValue(QStringLiteral("select attachment_type_id || '|' || cus_id || '|' || coalesce(car_id, 0) "
                                         "from attachment where attachment_name = 'szerzodes.pdf'")),
              QStringLiteral("3|6|0"));
    // The frame reloaded after the card.
    EXPECT_EQ(names(frame->gridDBTView), (QStringList{"forgalmi.jpg", "szerzodes.pdf"}));
}

TEST_F(AttachmentWindowsTest, TheRegisterSearchesOpensCardsAndStepsThroughThem)
{
    // The three names contain "kep" but none begins with it, which sets the two kinds of search
    // apart.
    for (const char *name : {"a-kep.jpg", "b-kep.jpg", "c-kep.jpg"}) {
        TAttachmentCard c;
        c.cusId = 2;
        c.typeId = 1;
        attach(QLatin1String(name), c);
    }
    TAttachmentCard other;
    other.cusId = 6;
    other.memo = QStringLiteral("Másik");
    attach(QStringLiteral("masik.pdf"), other);
    QStringList shown, beginsWith;
    bool closedAtFirst = false, nextOffAtEnd = false, modifyOff = false;
    OnModal<Tattachment_frm> window([&](Tattachment_frm *w) {
        // The window opens with a closed list: nothing is read until the user searches.
        closedAtFirst = !w->List()->Active() && w->btn_search->isEnabled();
        // Typed in capitals against names in small letters. The first search looks at the
        // beginning of the names and finds none; with the box ticked the same text is looked for
        // anywhere and finds three.
        typeInto(w, "e_name", QStringLiteral("KEP"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        beginsWith = names(w->tv);
        QTest::mouseClick(w->cb_partname, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        shown = names(w->tv);
        // The card of the last row, viewed: Next is off, Modify of the card is offered.
        w->tv->SetFocusedRowIndex(1);
        w->tv->setFocus();
        // In the register Return opens the card of the current row; in the chooser the same key
        // chooses the row.
        pressKey(w->tv, Qt::Key_Return);
        EXPECT_EQ(w->pc_attachment->currentIndex(), 1);
        const QString before = w->e_card_name->text();
        // Rows count from 0, so the card opened is the second of three. One step on reaches the
        // last, where Next has to be off.
        pressKey(w, Qt::Key_PageDown);
        EXPECT_NE(w->e_card_name->text(), before);
        nextOffAtEnd = !w->btn_NextRecord->isEnabled();
        // The card is only being viewed, so there is nothing to save.
        modifyOff = !w->btn_save->isEnabled();
        w->reject();
    });
    ShowAttachmentRegister();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(closedAtFirst);
    EXPECT_TRUE(beginsWith.isEmpty());
    // masik.pdf is not among them, as its name has no "kep" in it.
    EXPECT_EQ(shown, (QStringList{"a-kep.jpg", "b-kep.jpg", "c-kep.jpg"}));
    EXPECT_TRUE(nextOffAtEnd);
    EXPECT_TRUE(modifyOff);
}

TEST_F(AttachmentWindowsTest, ThreeFilesOnANewCardBecomeThreeAttachments)
{
    const QStringList files{writeFile(QStringLiteral("1.txt"), "egy"), writeFile(QStringLiteral("2.txt"), "kettő"),
                            writeFile(QStringLiteral("3.txt"), "három")};
    TAttachmentFilterRec filter;
    // The filter's owner becomes the owner of a new card, which the handler checks through the
    // card's docketing key.
    SetAttachmentOwner(filter, TAttachmentOwner::Docketing, 1, QStringLiteral("IKT-2026/000012"));
    filter.AttachmentTypeId = 2;
    OnModal<Tattachment_frm> window([&](Tattachment_frm *w) {
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        EXPECT_EQ(w->k_dkt->CustomValue().toInt(), 1);
        // The type is set by its id here, which spares the chooser window.
        w->cmbe_card_type->SetCustomValue(2);
        w->PresetFiles = files;
        // With several files Load writes the attachments itself: the window is closed right
        // afterwards without a click on Save, and the rows are there.
        QTest::mouseClick(w->btnLoadAttachment, Qt::LeftButton);
        w->reject();
    });
    ShowAttachmentFormForFilter(0, filter, true, true, 2, false, nullptr, true);
    ASSERT_TRUE(window.answered());
    // As many different GUIDs as rows, so each file has an archive of its own and none has
    // replaced another.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct attachment_guid) || '|' || count(*) from attachment "
                                         "where docketing_id = 1 and attachment_type_id = 2")),
              QStringLiteral("3|3"));
}

// The silent call returns 0 both when it succeeds and when it is refused, so the outcome has to be
// read from the row and from the source file.
TEST_F(AttachmentWindowsTest, TheSilentAttachKeepsTheFileUntilTheRowIsWritten)
{
    TAttachmentFilterRec filter;
    SetAttachmentOwner(filter, TAttachmentOwner::RepairOrder, 1, QStringLiteral("MSZ-2024/000311"));
    const QString pdf = writeFile(QStringLiteral("munkalap.pdf"), QByteArray("%PDF munkalap"));
    // No window handler is set up, as the silent call shows no card. The 5 is the type of the new
    // row, and the last argument is the file to attach.
    EXPECT_EQ(ShowAttachmentFormForFilter(0, filter, true, true, 0, true, nullptr, true, 5, pdf), 0);
    // The source is removed once it has been attached; from then on the packed copy is the one
    // that remains.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(serverValue(QStringLiteral("select attachment_type_id || '|' || wkf_id from attachment "
                                         "where attachment_name = 'munkalap.pdf'")),
              QStringLiteral("5|1"));
    // Without an owner the row is refused and the file stays.
    const QString lost = writeFile(QStringLiteral("elveszett.pdf"), QByteArray("%PDF"));
    // An empty filter names no owner, so the row is refused as it is on a card. The source must
    // then stay, or the document would be lost.
    EXPECT_EQ(ShowAttachmentFormForFilter(0, TAttachmentFilterRec(), true, true, 0, true, nullptr, true, 5, lost), 0);
    EXPECT_TRUE(QFile::exists(lost));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from attachment where attachment_name = 'elveszett.pdf'")),
              QStringLiteral("0"));
}

TEST_F(AttachmentWindowsTest, TheLookupListsTheAttachmentTypesTable)
{
    TDataSource *types = base->GetAttachmentTypeDS();
    // Both pointers are asserted because the loop below uses the data set without a further check.
    ASSERT_TRUE(types && types->DataSet());
    QStringList rows;
    TDataSet *set = types->DataSet();
    // The foundation's types (ids below 1000); other areas seed theirs in their own ranges.
    for (set->First(); !set->Eof(); set->Next())
        if (set->FieldByName(QStringLiteral("id"))->AsInteger() < 1000)
            rows << set->FieldByName(QStringLiteral("id"))->AsString() + u'|' +
                        set->FieldByName(QStringLiteral("code"))->AsString() + u'|' +
                        set->FieldByName(QStringLiteral("description"))->AsString();
    // A type without a code leaves nothing between the two bars, as in "1||Fénykép". The rows are
    // compared in the order the lookup gives them, and the code of type 5 is the text stored for
    // it.
    EXPECT_EQ(rows, (QStringList{"1||Fénykép", "2||PDF dokumentum", "3||Szerződés", "4|part_photo|Alkatrész fotó",
                                 "5|REPAIT_ORDER_PDF|Munkalap nyomtatás"}));
}

} // namespace

// The user's default criteria set of the register fills its type, customer and remark and
// lays out its grid when the window opens, and the list stays closed; a click on a column
// header makes that column the search column.
TEST_F(AttachmentWindowsTest, TheUsersDefaultCriteriaSetFillsTheSearchAtOpening)
{
    const QString set = QStringLiteral("{A7C0FFEE-0000-4000-8000-000000000115}");
    // The rows of a set share one id, put in for each %1, and are numbered from 0. The texts of
    // rows 2, 4 and 5 are the ones the window has to show as type, customer and remark. The last
    // row describes a grid column by its field name and hides it with 'y'.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                             "ssc_field_value, user_id, col_not_visible, column_index) values "
                             "('%1', 115, 0, null, 'Iktatottak', 1, null, null), "
                             "('%1', 115, 1, 13, '1', 1, null, null), ('%1', 115, 2, 15, 'Számla', 1, null, null), "
                             "('%1', 115, 3, 14, '2', 1, null, null), ('%1', 115, 4, 16, 'Kovács János', 1, null, null), "
                             "('%1', 115, 5, 17, 'Iktatott', 1, null, null), "
                             "('%1', 115, 6, 300, 'MODIFY_USER_NAME', 1, 'y', 12)")
                  .arg(set));
    // This makes the set the default of user 1 for form 115. Without it the set would merely be
    // stored, and the window would have no reason to load it at opening.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_guid, ssc_form_id, ssc_user) values ('%1', 115, 1)")
                  .arg(set));
    QString type, customer, remark;
    bool listClosed = false, modifierHidden = false, nameShown = false, searchColumnChosen = false;
    OnModal<Tattachment_frm> window([&](Tattachment_frm *w) {
        type = w->cmbe_type->text();
        customer = w->cmbe_cus->text();
        remark = w->e_memo->text();
        // Filling in the criteria must not start the search; that is left to the user.
        listClosed = !w->List()->Active();
        modifierHidden = !w->tv->ColumnByFieldName(QStringLiteral("MODIFY_USER_NAME"))->Visible();
        TZcxGridDBColumn *name = w->tv->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME"));
        // The set has no row for this column, so it keeps its place among the visible ones.
        nameShown = name->Visible();
        TZcxGridDBColumn *memo = w->tv->ColumnByFieldName(QStringLiteral("ATTACHMENT_MEMO"));
        // Read after the layout has been applied, because a set may move columns and an earlier
        // position could belong to another one.
        const int section = memo->Index();
        QHeaderView *header = w->tv->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        searchColumnChosen = w->tv->IncSearchItem == memo;
        w->reject();
    });
    ShowAttachmentRegister();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(type, QStringLiteral("Számla"));
    EXPECT_EQ(customer, QStringLiteral("Kovács János"));
    EXPECT_EQ(remark, QStringLiteral("Iktatott"));
    EXPECT_TRUE(listClosed);
    EXPECT_TRUE(modifierHidden);
    EXPECT_TRUE(nameShown);
    EXPECT_TRUE(searchColumnChosen);
}

// A key page of a new card chooses its record in the window of the area that keeps it,
// with the number typed: the repair order by its number, the vehicle then shown with its
// registration and VIN, and a delivery note among the card's partner's.
TEST_F(AttachmentWindowsTest, TheKeyPagesChooseTheirRecordsInTheirOwnersWindows)
{
    // The hooks are shared by the whole program, so the ones in place are kept here and put back
    // at the end.
    const TRecordChooser repairOrders = RecordChooserHook(rkRepairOrder), vehicles = RecordChooserHook(rkVehicle),
                         notes = RecordChooserHook(rkDeliveryNote);
    // The guard runs however the test is left, a failed ASSERT included. That matters because the
    // hooks below refer to local variables, which must not be used once the test has returned.
    const auto restore = qScopeGuard([&] {
        RecordChooserHook(rkRepairOrder) = repairOrders;
        RecordChooserHook(rkVehicle) = vehicles;
        RecordChooserHook(rkDeliveryNote) = notes;
    });
    QStringList asked;
    // This chooser returns both a text and a key, and the field is expected to take over the two
    // of them in place of the number typed.
    RecordChooserHook(rkRepairOrder) = [&](QWidget *, const QString &search, TChosenRecord &chosen) {
        asked << QStringLiteral("repair order ") + search;
        chosen.text = QStringLiteral("MUN-2024/000007");
        chosen.key = 7;
        return true;
    };
    // Only the key is returned, so the card has to find the plate by itself; it is compared with
    // the car table at the end.
    RecordChooserHook(rkVehicle) = [&](QWidget *, const QString &search, TChosenRecord &chosen) {
        asked << QStringLiteral("vehicle ") + search;
        chosen.key = 21;
        return true;
    };
    RecordChooserHook(rkDeliveryNote) = [&](QWidget *, const QString &, TChosenRecord &chosen) {
        // The partner is read from the record passed in: the card fills it in before asking, so
        // that the window can list that partner's notes only.
        asked << QStringLiteral("notes of %1").arg(chosen.customerId);
        chosen.text = QStringLiteral("SZL-2024/000031");
        chosen.key = 99;
        return true;
    };
    QString repairOrder, plate;
    int repairOrderKey = 0, vehicleKey = 0, noteKey = 0;
    OnModal<Tattachment_frm> window([&](Tattachment_frm *w) {
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        w->k_wkf->setText(QStringLiteral("MUN-7"));
        w->k_wkf->ClickButton();
        repairOrder = w->k_wkf->text();
        repairOrderKey = w->k_wkf->CustomValue().toInt();
        w->k_lic_plate->setText(QStringLiteral("NFR"));
        w->k_lic_plate->ClickButton();
        plate = w->k_lic_plate->text();
        // The button clicked was that of the plate, but the key is read from the VIN field: both
        // have to stand for the same vehicle.
        vehicleKey = w->k_vin->CustomValue().toInt();
        // The partner has to be set before the note's button is clicked, as the chooser is given
        // the partner the card has at that moment.
        w->cmbe_card_cus->SetCustomValue(6);
        w->k_vou->ClickButton();
        noteKey = w->k_vou->CustomValue().toInt();
        // The card is left without saving, so the keys 7 and 99 given by the hooks reach no row.
        w->reject();
    });
    ShowAttachmentRegister();
    ASSERT_TRUE(window.answered());
    // One list holds all three requests, so it proves their order and that each chooser was asked
    // exactly once.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("repair order MUN-7"), QStringLiteral("vehicle NFR"),
                                  QStringLiteral("notes of 6")}));
    EXPECT_EQ(repairOrder, QStringLiteral("MUN-2024/000007"));
    EXPECT_EQ(repairOrderKey, 7);
    EXPECT_EQ(vehicleKey, 21);
    EXPECT_EQ(plate, serverValue(QStringLiteral("select lic_plate_num from car where car_id = 21")));
    EXPECT_EQ(noteKey, 99);
}

// The frame's list searches by its file names until a click on another column's header
// makes that column the search column.
TEST_F(AttachmentWindowsTest, AClickOnAFrameColumnHeaderMakesItTheSearchColumn)
{
    TAttachmentCard c;
    c.cusId = 6;
    attach(QStringLiteral("ugyfel.pdf"), c);
    QWidget host;
    QWidget panel(&host);
    Tattachment_frame_frm *frame = EmbedAttachmentFrame(&panel, TAttachmentOwner::Customer, 6);
    host.show();
    TZcxGridDBTableView *view = frame->gridDBTView;
    // The columns are compared as pointers, so it has to be the very column of this view.
    EXPECT_EQ(view->IncSearchItem, view->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME")));
    clickHeader(view, "CUS_NAME");
    EXPECT_EQ(view->IncSearchItem, view->ColumnByFieldName(QStringLiteral("CUS_NAME")));
}

namespace {

// The frame lists its attachments by file name, whatever order the list query reads them in.
TEST_F(AttachmentWindowsTest, TheFrameListsItsAttachmentsByFileName)
{
    TAttachmentCard c;
    c.cusId = 6;
    // The first file written has the name that sorts last, so a list in the order of the ids would
    // show the two the other way round.
    const int older = attach(QStringLiteral("zold-kartya.pdf"), c);
    const int newer = attach(QStringLiteral("adasveteli.pdf"), c);
    // The two rows are written moments apart, so their dates are set by hand to a day's
    // difference. In ascending order of date zold-kartya.pdf would come first.
    serverSql(QStringLiteral("update attachment set modify_date = '2026-03-01 10:00:00' where attachment_id = %1")
                  .arg(older));
    serverSql(QStringLiteral("update attachment set modify_date = '2026-03-02 10:00:00' where attachment_id = %1")
                  .arg(newer));
    QWidget host;
    QWidget panel(&host);
    Tattachment_frame_frm *frame = EmbedAttachmentFrame(&panel, TAttachmentOwner::Customer, 6);
    host.show();
    QStringList shown;
    const int column = frame->gridDBTView->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME"))->Index();
    // The cells are read row by row here, because the names() helper sorts its result and would
    // hide the order being checked.
    for (int row = 0; row < frame->gridDBTView->RowCount(); ++row)
        shown << frame->gridDBTView->CellText(row, column);
    EXPECT_EQ(shown, (QStringList{"adasveteli.pdf", "zold-kartya.pdf"}));
}

} // namespace
