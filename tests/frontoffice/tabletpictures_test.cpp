// The tablet check's own pictures against the reference server: the files the checklist
// definition names in the file store's bmp/ folder stand in their places (the steps
// picture in front of the built-in steps, whose numbers stay hidden on every page, and the
// maker's logo at the bottom), each fetched once in a session; a name whose file is
// missing keeps the window's own look without a word.
#include "../masterdata/registertestsupport.h"
#include "tabletfixture.h"

#include "base/jsondoc.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using registertest::OnModal;

namespace {

// Runs the tablet check's window against the reference server with one made-up checklist and looks
// at what its picture labels show. The fixture writes the rows, puts pictures in the store and
// names them in the checklist row, and each test does so before it opens the check, because the
// window takes its pictures while it loads. One helper opens the check through the real chooser,
// another clicks through the pages and calls a probe on each. The tests cover pictures present,
// pictures missing or unnamed, and a picture that gives way to another on certain pages.
const QString kStepsFile = QStringLiteral("tp_steps_15958.bmp");
const QString kLogoFile = QStringLiteral("tp_logo_15958.jpg");
const QRgb kStepsColour = qRgb(200, 30, 40);

class TabletPictures : public TabletSuite
{
protected:
    // One step with a plain check, the tyres and the body item.
    void seed() override
    {
        // Rows left by a run that broke off would collide with the fixed ids below, so they go
        // first.
        drop();
        serverSql(
            QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_id) values (159580, "
                           "'TPI-958', 'WF0XXXGCDX8E15958', 0)"));
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, km_no) values (159580, "
                                 "159580, '2026-12-18 00:00:00', 4200)"));
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15958, 1)"));
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('CHECKLIST', 1, 15958, 'Képek 15958'), ('CHECKLIST_ITEM', 1, 159581, 'Körbejárás 15958'), "
            "('CHECKLIST_ITEM', 1, 159582, 'Világítás 15958'), ('CHECKLIST_ITEM', 1, 159583, 'Gumik 15958'), "
            "('CHECKLIST_ITEM', 1, 159584, 'Karosszéria 15958')"));
        // Item 159581 is the header that opens the step, and the other three point to it by
        // ref_id. Their positions give the rows of the items page: 0 is the plain check, 1 the
        // tyres (type 6) and 2 the body (type 5). The walk clicks rows 1 and 2, so a change of
        // order here breaks it.
        serverSql(QStringLiteral(
            "insert into checklist_item (checklist_item_id, checklist_id, position, header, ref_id, "
            "item_type_id) values (159581, 15958, 1, 'y', 0, 0), (159582, 15958, 2, null, 159581, 1), "
            "(159583, 15958, 3, null, 159581, 6), (159584, 15958, 4, null, 159581, 5)"));
    }
    void drop() override
    {
        // The items go before their wkf_checklist rows, because the subselect finds them through
        // those rows.
        serverSql(QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id in (select "
                                 "wkf_checklist_id from wkf_checklist where wkf_id = 159580)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 159580"));
        // The range is wider than the four items of the seed, so it also takes names given to
        // items that a test adds up to 159589. Pictures in the file store are not removed here,
        // only rows.
        serverSql(
            QStringLiteral("delete from params_name where (table_id = 'CHECKLIST' and record_id = 15958) or "
                           "(table_id = 'CHECKLIST_ITEM' and record_id between 159580 and 159589)"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15958"));
        serverSql(QStringLiteral("delete from checklist where checklist_id = 15958"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 159580"));
        serverSql(QStringLiteral("delete from car where car_id = 159580"));
    }
    // The checklist definition names its pictures (column = file name, or null).
    void namePictures(const QStringList &assignments)
    {
        // The assignments go into the statement as they are, so the caller puts the quotes round a
        // file name and writes null without them. Columns that are not listed keep their value.
        serverSql(QStringLiteral("update checklist set %1 where checklist_id = 15958")
                      .arg(assignments.join(QStringLiteral(", "))));
    }
    // A picture of one colour stored in bmp/ through the program's own file transfer: the
    // adviser logged in holds the print templates' editing right that the folder asks.
    static void storePicture(const QString &name, const QSize &size, QRgb colour, const char *format)
    {
        // The file only has to last until it is sent; the folder and the picture in it go when the
        // method returns.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // The ASSERT macros leave this method only, which is why the tests wrap each call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. BMP keeps the colour exactly, while JPG may
        // shift it, so a pixel is compared only for pictures stored as BMP.
        ASSERT_TRUE(image.save(dir.filePath(name), format));
        qiro::masterdata::RegisterSession()->GetCopy()->WriteToServer(dir.filePath(name),
                                                                      QStringLiteral("bmp/"), name);
    }
    std::unique_ptr<TChecklist_tablet_ford_frm> open(TTabletOpening &opening)
    {
        opening.workOrderId = 159580;
        opening.lockHeldByCaller = true;
        // The chooser is modal and holds up OpenTabletCheck until it is answered, so the answer
        // has to be set up before that call. The row is found by the checklist's name, as other
        // checklists may be listed too.
        OnModal<TWKF_Checklist_choose_frm> choose([](TWKF_Checklist_choose_frm *d) {
            for (int r = 0; r < d->grid->rowCount(); ++r)
                if (d->grid->item(r, 0)->text() == QStringLiteral("Képek 15958"))
                    d->grid->selectRow(r);
            QTest::mouseClick(d->b_choose, Qt::LeftButton);
        });
        // EXPECT and not ASSERT, since ASSERT can't be used in a method that returns a value. The
        // opening is filled in by now, and a test can read the new wkfChecklistId from it
        // afterwards.
        EXPECT_TRUE(OpenTabletCheck(nullptr, opening));
        auto form = std::make_unique<TChecklist_tablet_ford_frm>(opening);
        form->LoadChecklistDatas();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // How often the program asked the store for a bmp/ file (the first step of each fetch).
    int fetches(const QList<qiro::test::ReferenceServer::Request> &requests, const QString &name)
    {
        int n = 0;
        // The first parameter is the path in the store, so a request for tp_logo_15958.jpg counts
        // when it reads bmp/tp_logo_15958.jpg. A picture served from what the session already
        // holds sends no such request and adds nothing.
        for (const QJsonArray &params : qiro::test::paramsOf(requests, QStringLiteral("files.exists")))
            n += params.at(0).toString() == QStringLiteral("bmp/") + name ? 1 : 0;
        return n;
    }
    // The pages the walk passes, each with the page it stands on: the first, the initial
    // request, the items, the tyres and the body (opened by their items), the items again
    // and the authorisation.
    static void walk(TChecklist_tablet_ford_frm &form, const std::function<void(int page)> &look)
    {
        // The probe runs eight times: once before the first click and once after each of the seven
        // clicks below.
        look(form.Page());
        const auto step = [&form, &look](QPushButton *button) {
            QTest::mouseClick(button, Qt::LeftButton);
            look(form.Page());
        };
        step(form.b_next);
        step(form.b_next);
        // The row button is looked up only when its step is reached, after the click before it has
        // brought up the items page. Clicking it opens page 5 for the tyres, and the next button
        // leads back to the items on page 4.
        step(form.rowButtons.at(1));
        step(form.b_next);
        step(form.rowButtons.at(2));
        step(form.b_next);
        step(form.b_next);
        // With the single step of the seed, the last click leaves the items for page 7. With more
        // steps the same clicks would end on the next step's items, so the walk suits the seeded
        // checklist only.
        EXPECT_EQ(form.Page(), 7) << "the walk reached the authorisation";
    }
};

} // namespace

TEST_F(TabletPictures, TheChecklistsStepsPictureAndLogoStandInTheirPlacesFetchedOncePerSession)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(storePicture(kStepsFile, QSize(60, 40), kStepsColour, "BMP"));
    ASSERT_NO_FATAL_FAILURE(storePicture(kLogoFile, QSize(30, 20), qRgb(20, 40, 220), "JPG"));
    // Three kinds of name in one definition: two with a stored file, one empty, and one whose file
    // was not stored.
    namePictures({QStringLiteral("pic_steps = '%1'").arg(kStepsFile),
                  QStringLiteral("pic_brand_logo = '%1'").arg(kLogoFile),
                  QStringLiteral("pic_text_logo = ''"), QStringLiteral("pic_body = 'tp_missing_15958.bmp'")});
    // Called for its effect and not its result; the fetch counts at the end come from the list
    // read after both openings.
    server.requests(true);
    // Errors and dialogs are counted together before the check opens. The same sum afterwards
    // shows that the missing file was reported in neither way.
    const qsizetype told = errors.size() + dialogs.messages().size();

    TTabletOpening opening;
    auto form = open(opening);
    // The server names the pictures the definition gives, not the empty one.
    using namespace qiro::frontoffice;
    // Asks the server directly with the id the opening received, so a fault in the reply can be
    // told from one in the window. Of the four columns named above the empty one is left out,
    // which gives 3.
    const QVariant pictures = ChecklistReplyMember(
        ChecklistGuiCall("tabletLoadChecklistDatas", {opening.wkfChecklistId, ChecklistLanguageId()}),
        "pictures");
    EXPECT_EQ(JsonCount(pictures), 3);
    EXPECT_EQ(JsonReadStr(pictures, QStringLiteral("STEPS")), kStepsFile);
    EXPECT_EQ(JsonReadStr(pictures, QStringLiteral("BRAND_LOGO")), kLogoFile);
    EXPECT_EQ(JsonReadStr(pictures, QStringLiteral("BODY")), QStringLiteral("tp_missing_15958.bmp"));

    // Stops the test here, as the size and pixel checks below mean nothing on a null pixmap.
    ASSERT_FALSE(form->img_steps->pixmap().isNull()) << "the steps picture was not shown";
    EXPECT_EQ(form->img_steps->pixmap().size(), QSize(60, 40));
    EXPECT_EQ(form->img_steps->pixmap().toImage().pixel(30, 20), kStepsColour);
    walk(*form, [&form](int page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(form->img_steps->isVisible());
        // childAt gives the visible child on top at that point. A picture that is visible but
        // covered by the built-in steps would pass the check above and fail here.
        EXPECT_EQ(form->p_steps->childAt(form->p_steps->rect().center()), form->img_steps)
            << "the steps picture stands in front";
        EXPECT_FALSE(form->p_step_layer->isVisible()) << "the built-in steps came back";
        for (QPushButton *number : form->stepNumbers)
            EXPECT_FALSE(number->isVisible()) << number->objectName().toStdString();
    });
    ASSERT_FALSE(form->img_brand_logo->pixmap().isNull()) << "the brand logo was not shown";
    EXPECT_TRUE(form->img_brand_logo->isVisible());
    // The size alone is compared, because this picture went through JPG.
    EXPECT_EQ(form->img_brand_logo->pixmap().size(), QSize(30, 20));
    // The missing body picture and the empty text logo keep their own look, unannounced.
    EXPECT_TRUE(form->img_body->pixmap().isNull());
    EXPECT_FALSE(form->img_body->isVisibleTo(form.get()));
    EXPECT_EQ(form->l_text_logo->text(), QStringLiteral("eCHECK"));
    EXPECT_EQ(errors.size() + dialogs.messages().size(), told)
        << (errors + dialogs.messages()).join(u'|').toStdString();
    // The first check is given up completely before the second begins: the window first, then the
    // lock that its opening holds.
    form->hide();
    form.reset();
    opening.checklistLock.reset();

    // The check opened again in the session shows the pictures it already holds.
    TTabletOpening again;
    form = open(again);
    EXPECT_EQ(form->img_steps->pixmap().toImage().pixel(30, 20), kStepsColour);
    EXPECT_FALSE(form->img_brand_logo->pixmap().isNull());
    // The list covers both openings, so a count of 1 means the first one fetched the file and the
    // second did not ask again.
    const auto requests = server.requests(true);
    EXPECT_EQ(fetches(requests, kStepsFile), 1);
    EXPECT_EQ(fetches(requests, kLogoFile), 1);
    form->hide();
}

TEST_F(TabletPictures, NamesWithoutTheirFilesKeepTheWindowsOwnLook)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Every picture named, none of them stored; then none named at all.
    const QList<QStringList> namings{
        {QStringLiteral("pic_brand_logo = 'tp_none_logo.jpg'"),
         QStringLiteral("pic_text_logo = 'tp_none_text.bmp'"),
         QStringLiteral("pic_steps = 'tp_none_steps.bmp'"), QStringLiteral("pic_body = 'tp_none_body.bmp'"),
         QStringLiteral("pic_tyres = 'tp_none_tyres.bmp'"),
         QStringLiteral("pic_additional_service = 'tp_none_more.jpg'")},
        {QStringLiteral("pic_brand_logo = null"), QStringLiteral("pic_text_logo = null"),
         QStringLiteral("pic_steps = ''"), QStringLiteral("pic_body = null"),
         QStringLiteral("pic_tyres = null"), QStringLiteral("pic_additional_service = null")}};
    // Each naming sets all six columns, so nothing of the first turn remains in the second. The
    // tp_none names must not be used for a stored picture, because the fixture leaves files in the
    // store.
    for (const QStringList &naming : namings) {
        SCOPED_TRACE(naming.join(QStringLiteral(", ")).toStdString());
        namePictures(naming);
        const qsizetype told = errors.size() + dialogs.messages().size();
        // Declared before the window, so in each turn the window is destroyed first and the
        // opening after it.
        TTabletOpening opening;
        auto form = open(opening);
        walk(*form, [&form](int page) {
            SCOPED_TRACE(page);
            // The reverse of the test above: without a steps picture the built-in layer and its
            // numbers have to stay on all the pages of the walk.
            EXPECT_FALSE(form->img_steps->isVisible());
            EXPECT_TRUE(form->p_step_layer->isVisible());
            for (QPushButton *number : form->stepNumbers)
                EXPECT_TRUE(number->isVisible()) << number->objectName().toStdString();
            EXPECT_FALSE(form->img_tyres->isVisible());
            EXPECT_FALSE(form->img_additional_service->isVisible());
        });
        // The text logo is not in this list, as its label has a text of its own to keep, which is
        // compared below.
        for (QLabel *picture : {form->img_steps, form->img_tyres, form->img_additional_service,
                                form->img_body, form->img_brand_logo})
            EXPECT_TRUE(picture->pixmap().isNull()) << picture->objectName().toStdString();
        EXPECT_FALSE(form->img_body->isVisibleTo(form.get()));
        EXPECT_FALSE(form->img_brand_logo->isVisible());
        EXPECT_EQ(form->l_text_logo->text(), QStringLiteral("eCHECK"));
        EXPECT_EQ(errors.size() + dialogs.messages().size(), told)
            << (errors + dialogs.messages()).join(u'|').toStdString();
        form->hide();
    }
}

TEST_F(TabletPictures, TheTextLogoBodyTyresAndAdditionalServicesPicturesStandOnTheirPages)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Four more steps, empty: the fifth step is the additional services'.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, "
                             "ref_id, item_type_id) values (159585, 15958, 5, 'y', 0, 0), (159586, 15958, 6, "
                             "'y', 0, 0), (159587, 15958, 7, 'y', 0, 0), (159588, 15958, 8, 'y', 0, 0)"));
    // Ties a column of the checklist row to the label that shows its picture. The label is a
    // pointer to a member, because the table is built before there is a window to take it from.
    struct Place
    {
        const char *column;
        QRgb colour;
        QLabel *TChecklist_tablet_ford_frm::*label;
    };
    // The four colours differ, so two pictures put in each other's label would be noticed.
    const Place places[] = {
        {"pic_text_logo", qRgb(10, 120, 10), &TChecklist_tablet_ford_frm::l_text_logo},
        {"pic_body", qRgb(120, 10, 120), &TChecklist_tablet_ford_frm::img_body},
        {"pic_tyres", qRgb(10, 10, 120), &TChecklist_tablet_ford_frm::img_tyres},
        {"pic_additional_service", qRgb(120, 120, 10), &TChecklist_tablet_ford_frm::img_additional_service}};
    QStringList naming;
    for (const Place &place : places) {
        // The column name makes the file name unique: pic_body gives tp_pic_body_15958.bmp.
        const QString file = QStringLiteral("tp_%1_15958.bmp").arg(QLatin1String(place.column));
        ASSERT_NO_FATAL_FAILURE(storePicture(file, QSize(24, 16), place.colour, "BMP"));
        naming << QStringLiteral("%1 = '%2'").arg(QLatin1String(place.column), file);
    }
    // The steps picture as well: the page's own picture stands in front of it.
    ASSERT_NO_FATAL_FAILURE(storePicture(kStepsFile, QSize(60, 40), kStepsColour, "BMP"));
    naming << QStringLiteral("pic_steps = '%1'").arg(kStepsFile);
    namePictures(naming);
    TTabletOpening opening;
    auto form = open(opening);
    for (const Place &place : places) {
        // unique_ptr has no ->* operator, so the member pointer is applied to the plain pointer
        // from get().
        const QPixmap shown = (form.get()->*place.label)->pixmap();
        ASSERT_FALSE(shown.isNull()) << place.column;
        // The point (12, 8) is the middle of the 24 by 16 picture.
        EXPECT_EQ(shown.toImage().pixel(12, 8), place.colour) << place.column;
    }
    // Looks at the stacking afresh at each call, so it can be asked again after each change of
    // page.
    const auto inFront = [&form] { return form->p_steps->childAt(form->p_steps->rect().center()); };
    // A QLabel holds either a text or a pixmap, and setting the pixmap clears the text.
    EXPECT_TRUE(form->l_text_logo->text().isEmpty()) << "the text logo's picture replaces its text";
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 4);
    EXPECT_FALSE(form->img_tyres->isVisible());
    EXPECT_FALSE(form->img_additional_service->isVisible());
    EXPECT_EQ(inFront(), form->img_steps);
    // Row 1 is the tyres item of the seed. Its picture covers the steps picture only while page 5
    // is up, and the next click has to bring the steps picture to the front again.
    QTest::mouseClick(form->rowButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(form->Page(), 5);
    EXPECT_TRUE(form->img_tyres->isVisible());
    EXPECT_EQ(inFront(), form->img_tyres) << "the tyres page shows the tyres picture where the steps stand";
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_FALSE(form->img_tyres->isVisible());
    EXPECT_EQ(inFront(), form->img_steps);
    QTest::mouseClick(form->rowButtons.at(2), Qt::LeftButton);
    ASSERT_EQ(form->Page(), 6);
    EXPECT_TRUE(form->img_body->isVisible());
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    // The click before this returned from the body page to the first step's items. The four clicks
    // here go on to steps 2, 3, 4 and 5, and the last of them is an items page again, now with the
    // additional services' picture.
    for (int step = 2; step <= 5; ++step)
        QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 4);
    EXPECT_TRUE(form->img_additional_service->isVisible()) << "the fifth step shows the additional services";
    EXPECT_EQ(inFront(), form->img_additional_service);
    // Leaving the fifth step has to take its picture away, or it would still cover the steps
    // picture on the authorisation page.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 7);
    EXPECT_FALSE(form->img_additional_service->isVisible());
    EXPECT_EQ(inFront(), form->img_steps);
    form->hide();
}
