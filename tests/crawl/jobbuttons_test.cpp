// The jobs of the demo's users (README's table of demo users), button by button: each user
// logs in to the demo database as scripts/run makes it, opens the windows of his job from
// the main menu and presses there the buttons his job uses, one after the other, going on
// in the window a button opens. No button he is offered is refused by its door: a button
// his rights do not let him use is hidden or disabled, or tells him where to go instead
// (its tooltip), never a "no right" message after the click.

#include "crawler.h"
#include "referenceserver.h"
#include "widgets/modalanswer.h"
#include "widgets/widgettestsupport.h"

#include "documents/output/bigquestion.h"
#include "framework/ui/errorriportform.h"
#include "shell/mainform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

using namespace qiro::crawl;

namespace {

// One walk of a job: the user, the main-menu item (its name in the menu data) and the
// buttons pressed in turn (object names); a button that opens a window hands the walk to it.
// Between the buttons a step may give the window what the next button needs, as the user
// gives it: "type:<field>=<text>" types the text over the field (its object name),
// "row:<column>=<text>" chooses with a click the first row of the window's list whose
// column (its caption) shows the text; in the list of that object name "dclick:<list>=<text>"
// double-clicks the first row whose text ends in the text (a tree's row opens so) and
// "tick:<list>=<text>" clicks that row's box, which must change.
struct JobWalk
{
    const char *user, *item;
    QStringList buttons;
};

// A step of a walk: a button to press, or what is typed or chosen before the next one.
struct Step
{
    enum Kind { Button, Type, Row, DoubleClick, Tick } kind = Button;
    QString target, text;
};

Step ParseStep(const QString &step)
{
    for (const auto &[kind, prefix] : {std::pair{Step::Type, QStringLiteral("type:")},
                                       std::pair{Step::Row, QStringLiteral("row:")},
                                       std::pair{Step::DoubleClick, QStringLiteral("dclick:")},
                                       std::pair{Step::Tick, QStringLiteral("tick:")}}) {
        if (!step.startsWith(prefix))
            continue;
        const QString rest = step.mid(prefix.size());
        const qsizetype equals = rest.indexOf(u'=');
        return {kind, rest.left(equals), equals < 0 ? QString() : rest.mid(equals + 1)};
    }
    return {Step::Button, step, QString()};
}

// What a button of the walk showed and what pressing it said.
struct Pressed
{
    QString name, window;
    bool found = false, shown = false, enabled = false, pressed = false;
    QString toolTip;
    QStringList said;
    // The buttons the window shows, where the walk's button is none of them.
    QStringList offered;
};

// A refusal of the user's right, as the program's own check says it ("Nincsen
// jogosultsága …") or as a server's door says it ("Access denied: … needs the right …",
// code -20403).
bool IsRightRefusal(const QString &message)
{
    return message.contains(QStringLiteral("jogosultsága"), Qt::CaseInsensitive) ||
           message.contains(QStringLiteral("Access denied"), Qt::CaseInsensitive) ||
           message.contains(QStringLiteral("-20403"));
}

// What an error report window says the error was: its line naming the error, marked as a report.
const QString kErrorReport = QStringLiteral("error report: ");
QString ErrorReportText(const TZRPCErrorRiportForm *report)
{
    const QStringList lines = report->ReportInfoText.split(QRegularExpression(QStringLiteral("[\r\n]+")));
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("Error ")))
            return kErrorReport + line.trimmed();
    return kErrorReport + report->ReportInfoText.left(200);
}

// The top-level windows shown now.
QList<QWidget *> ShownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            shown << w;
    return shown;
}

// Ends a window the walk went through, unless a button of the walk closed it: a window
// accepted (a chooser's "Ok") keeps its answer, or what follows it would not come.
// A voucher window asks whether its temporary voucher is dropped: the walk drops it ("Igen"),
// as it writes nothing.
void EndUnlessClosed(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    qiro::test::ModalAnswerer drop(
        [](QWidget *question) {
            if (auto *q = qobject_cast<Tbigqfrm *>(question))
                QTest::mouseClick(q->ZButton1, Qt::LeftButton);
            else
                qiro::test::detail::RejectModal(question);
        },
        1000);
    qiro::test::detail::RejectModal(window);
}

class JobButtons : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = new qiro::test::ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

protected:
    // The pages the button lies on brought forward, as the user goes to the page of a button:
    // a tab the window shows, a page of a stack.
    static void showPagesOf(QWidget *button, QWidget *window)
    {
        for (QWidget *page = button; page && page != window; page = page->parentWidget()) {
            QWidget *holder = page->parentWidget();
            if (auto *stack = qobject_cast<QStackedWidget *>(holder)) {
                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                    const int index = tabs->indexOf(page);
                    if (index >= 0 && tabs->isTabVisible(index) && tabs->isTabEnabled(index))
                        tabs->setCurrentIndex(index);
                } else {
                    stack->setCurrentWidget(page);
                }
            }
        }
    }

    // The field a "type:" step names, shown in window (the line edit of a composite field).
    static QWidget *fieldOf(QWidget *window, const QString &name)
    {
        QWidget *field = nullptr;
        for (QWidget *w : window->findChildren<QWidget *>(name))
            if (!field || w->isVisibleTo(window))
                field = w;
        if (field && !qobject_cast<QLineEdit *>(field))
            if (auto *edit = field->findChild<QLineEdit *>())
                return edit;
        return field;
    }

    // The cell a "row:" step chooses: the first row of a list shown in window whose column
    // of that caption shows the text. Where none does, offered gets each list's captions, or
    // what the column of that caption shows.
    static QModelIndex cellOf(QWidget *window, const Step &step, QAbstractItemView *&view, QStringList &offered)
    {
        for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
            QAbstractItemModel *model = v->model();
            if (!model || !v->isVisibleTo(window) || v->objectName().isEmpty())
                continue;
            QStringList captions, shown;
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString caption = model->headerData(c, Qt::Horizontal).toString();
                captions << caption;
                if (caption != step.target)
                    continue;
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QModelIndex cell = model->index(r, c);
                    if (cell.data().toString().trimmed() == step.text) {
                        view = v;
                        return cell;
                    }
                    shown << cell.data().toString();
                }
            }
            offered << v->objectName() + u'[' + (shown.isEmpty() ? captions : shown).join(u'|') + u']';
        }
        return {};
    }

    // The row a "dclick:" or "tick:" step takes: the first row of the list of that name shown
    // in window whose text ends in the step's words (a tree row's text carries its indent and
    // its "+" or "-" before them). Where none does, offered gets what each such list shows.
    static QModelIndex listRowOf(QWidget *window, const Step &step, QAbstractItemView *&view, QStringList &offered)
    {
        const QString wanted = step.text.simplified();
        for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>(step.target)) {
            QAbstractItemModel *model = v->model();
            if (!model || !v->isVisibleTo(window))
                continue;
            QStringList shown;
            for (int r = 0; r < model->rowCount(v->rootIndex()); ++r) {
                const QModelIndex cell = model->index(r, 0, v->rootIndex());
                const QString text = cell.data().toString().simplified();
                if (text == wanted || text.endsWith(u' ' + wanted)) {
                    view = v;
                    return cell;
                }
                shown << text;
            }
            offered << v->objectName() + u'[' + shown.join(u'|') + u']';
        }
        return {};
    }

    // Where the row's box lies, as the view's style draws it: its check box, else its picture
    // (a list that draws its ticks as the row's icon).
    static QPoint boxOf(QAbstractItemView *view, const QModelIndex &cell)
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(cell);
        option.text = cell.data().toString();
        option.features = QStyleOptionViewItem::HasDisplay;
        const bool checkable = cell.flags() & Qt::ItemIsUserCheckable;
        if (checkable)
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        if (const QVariant picture = cell.data(Qt::DecorationRole); picture.isValid()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.icon = qvariant_cast<QIcon>(picture);
            const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
            option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
        }
        const auto element = checkable ? QStyle::SE_ItemViewItemCheckIndicator : QStyle::SE_ItemViewItemDecoration;
        return view->style()->subElementRect(element, &option, view).center();
    }

    // What the row's box shows: its check state and its picture.
    static QString boxStateOf(const QModelIndex &cell)
    {
        return cell.data(Qt::CheckStateRole).toString() + u'/' +
               QString::number(qvariant_cast<QIcon>(cell.data(Qt::DecorationRole)).cacheKey());
    }

    // A "type:", "row:", "dclick:" or "tick:" step of window, as the user takes it; the walk
    // goes on in window.
    void give(QWidget *window, const QStringList &buttons, int index, QList<Pressed> &walked, const Step &step)
    {
        Pressed p;
        p.name = buttons.at(index);
        p.window = QString::fromLatin1(window->metaObject()->className());
        const qsizetype before = dialogs->messages().size();
        if (step.kind == Step::Type) {
            QWidget *field = fieldOf(window, step.target);
            p.found = field != nullptr;
            if (field)
                showPagesOf(field, window);
            p.shown = field && field->isVisibleTo(window);
            p.enabled = p.shown && field->isEnabled();
            if (p.enabled) {
                // A chooser the typing opens (a partner field's) takes the steps after it; the
                // walk comes back to this window once it has closed.
                bool handedOn = false;
                {
                    qiro::test::ModalAnswerer chooser(
                        [&](QWidget *modal) {
                            handedOn = true;
                            walked.append(p);
                            walked.last().pressed = true;
                            if (index + 1 < buttons.size())
                                press(modal, buttons, index + 1, walked);
                            EndUnlessClosed(modal);
                        },
                        3000);
                    qiro::test::typeOver(field, step.text);
                }
                if (handedOn) {
                    const int next = int(walked.size());
                    if (next < buttons.size() && walked.last().pressed && window->isVisible())
                        press(window, buttons, next, walked);
                    return;
                }
                p.pressed = true;
            }
        } else if (step.kind == Step::DoubleClick || step.kind == Step::Tick) {
            QAbstractItemView *view = nullptr;
            const QModelIndex cell = listRowOf(window, step, view, p.offered);
            p.found = p.shown = cell.isValid();
            p.enabled = p.shown && view->isEnabled();
            if (p.enabled) {
                showPagesOf(view, window);
                view->scrollTo(cell);
                if (step.kind == Step::DoubleClick) {
                    // As the platform gives a double click: a click, then the second press as
                    // a double click, then its release.
                    const QPoint at = view->visualRect(cell).center();
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
                    p.pressed = true;
                } else {
                    // The list may be drawn again on the click: its row is looked up once more.
                    const QString before = boxStateOf(cell);
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, boxOf(view, cell));
                    QStringList shown;
                    const QModelIndex after = listRowOf(window, step, view, shown);
                    p.pressed = after.isValid() && boxStateOf(after) != before;
                }
            }
        } else {
            QAbstractItemView *view = nullptr;
            const QModelIndex cell = cellOf(window, step, view, p.offered);
            p.found = p.shown = cell.isValid();
            p.enabled = p.shown && view->isEnabled();
            if (p.enabled) {
                showPagesOf(view, window);
                view->scrollTo(cell);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                p.pressed = view->currentIndex().row() == cell.row();
            }
        }
        p.said = dialogs->messages().mid(before);
        walked.append(p);
        if (p.pressed && index + 1 < buttons.size() && window->isVisible())
            press(window, buttons, index + 1, walked);
    }

    // Presses buttons[index] of window and what follows it, recording each into walked.
    void press(QWidget *window, const QStringList &buttons, int index, QList<Pressed> &walked)
    {
        const Step step = ParseStep(buttons.at(index));
        if (step.kind != Step::Button) {
            give(window, buttons, index, walked, step);
            return;
        }
        Pressed p;
        p.name = buttons.at(index);
        p.window = QString::fromLatin1(window->metaObject()->className());
        QAbstractButton *button = nullptr;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>(p.name))
            if (!button || b->isVisibleTo(window))
                button = b;
        p.found = button != nullptr;
        if (!button)
            for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
                if (b->isVisibleTo(window) && !b->objectName().isEmpty())
                    p.offered << b->objectName() + u'=' + b->text();
        if (button)
            showPagesOf(button, window);
        p.shown = button && button->isVisibleTo(window);
        p.enabled = p.shown && button->isEnabled();
        p.toolTip = button ? button->toolTip() : QString();
        walked.append(p);
        if (!p.enabled)
            return;
        bool handedOn = false;
        const QPointer<QWidget> guard(window);
        const QList<QWidget *> shownBefore = ShownWindows();
        {
            // The window the button opens takes the rest of the walk, and is closed after it.
            qiro::test::ModalAnswerer opened(
                [&](QWidget *modal) {
                    handedOn = true;
                    // An error report is what the button said, not a window the walk goes on in.
                    if (auto *report = qobject_cast<TZRPCErrorRiportForm *>(modal)) {
                        walked[index].said << ErrorReportText(report);
                        EndUnlessClosed(modal);
                        return;
                    }
                    if (index + 1 < buttons.size())
                        press(modal, buttons, index + 1, walked);
                    EndUnlessClosed(modal);
                },
                3000);
            const qsizetype before = dialogs->messages().size();
            QTest::mouseClick(button, Qt::LeftButton);
            walked[index].pressed = true;
            walked[index].said = dialogs->messages().mid(before) + walked[index].said;
        }
        // A window the button shows beside this one (a card kept open, also one chosen in the
        // chooser the button opened) takes the rest of the walk.
        const int next = int(walked.size());
        if (handedOn && !walked.last().pressed)
            return;
        if (next >= buttons.size()) {
            // A window a chooser's last button opens after it has closed is ended too.
            if (!guard || !guard->isVisible())
                later.push_back(std::make_unique<qiro::test::ModalAnswerer>(EndUnlessClosed, 15000));
            return;
        }
        for (QWidget *w : ShownWindows()) {
            if (shownBefore.contains(w))
                continue;
            press(w, buttons, next, walked);
            w->close();
            return;
        }
        if (handedOn)
            return;
        if (guard && guard->isVisible()) {
            press(window, buttons, index + 1, walked);
            return;
        }
        // A chooser the button closed opens the window it chose after it: the walk goes on there,
        // unless it went on already in the window the chooser was opened from.
        later.push_back(std::make_unique<qiro::test::ModalAnswerer>(
            [this, buttons, index, &walked](QWidget *modal) {
                if (walked.size() == index + 1)
                    press(modal, buttons, index + 1, walked);
                EndUnlessClosed(modal);
            },
            15000));
    }

    static qiro::test::ReferenceServer *server;
    std::unique_ptr<qiro::test::MessageDialogRecorder> dialogs;
    // The answers waiting for the windows choosers open once they are closed.
    std::vector<std::unique_ptr<qiro::test::ModalAnswerer>> later;
};

qiro::test::ReferenceServer *JobButtons::server = nullptr;

// The windows of each job and the buttons the job presses there, as README's table of demo
// users gives the jobs.
const JobWalk kWalks[] = {
    // vargae: supplier orders (made, sent), the goods received on the supplier's invoice.
    {"vargae", "Supplierorder1", {"b_search", "b_modify", "b_receipt"}},
    {"vargae", "Supplierorder1", {"b_search", "b_modify", "b_send"}},
    {"vargae", "Supplierorder1", {"b_search", "b_view"}},
    {"vargae", "Supplierorder1", {"b_search", "b_log"}},
    {"vargae", "Supplierorder1", {"b_search", "b_modify", "b_log"}},
    // vargae: cash documents at the main desk.
    {"vargae", "Pnztrbevtelrgztse1", {"b_rendben", "b_ujtetel"}},
    {"vargae", "Pnztrbevtelrgztse1", {"b_rendben", "b_szamlak"}},
    // vargae: the parts counter.
    {"vargae", "Counterwork1", {"B_new_rec"}},
    {"vargae", "Counterwork1", {"b_store"}},
    {"vargae", "Counterwork1", {"b_orders"}},
    {"vargae", "Counterwork1", {"b_tender"}},
    {"vargae", "Counterwork1", {"b_old_invoice"}},
    // vargae: the rental desk's contracts (lends, hand-over, return and billing).
    {"vargae", "Contracts", {"btn_search", "btn_update"}},
    {"vargae", "Contracts", {"btn_search", "btn_new"}},
    {"vargae", "Contracts", {"btn_search", "btn_export"}},
    {"vargae", "Contracts", {"btn_search", "btn_update", "btn_edit", "btn_out"}},
    {"vargae", "Contracts", {"btn_search", "btn_update", "btn_edit", "btn_in"}},
    {"vargae", "Contracts", {"btn_search", "btn_update", "btn_sign"}},
    {"vargae", "Contracts", {"btn_search", "btn_update", "btn_billing"}},
    {"vargae", "Bankrgzts1", {"modositBtn", "kilepBtn"}},
    {"vargae", "Pnztrzrsok1", {"keresBitBtn", "listaBitBtn"}},
    {"vargae", "Folyszmla2", {"keresBtn", "ZButton3"}},
    {"vargae", "Folyszmla2", {"ujVegyesBtn"}},
    {"vargae", "Vegyesfolyszmlattelekrgztse1", {"b_search", "b_new"}},
    {"vargae", "mi_partsearch", {"btn_search", "btn_details"}},
    {"vargae", "mi_partsearch", {"btn_search", "b_lost_sale"}},
    {"vargae", "Invoiceheadersearch1", {"b_search", "b_wiew"}},
    {"vargae", "Invoiceheadersearch1", {"b_new", "b_ok"}},
    // kissa: new-vehicle deals, the first one found taken to its card's contract steps.
    {"kissa", "mi_ncar_sale", {"btn_search", "btnDatas", "btnPreContract"}},
    {"kissa", "mi_ncar_sale", {"btn_search", "btnDatas", "btnContract"}},
    {"kissa", "mi_customer_main", {"btn_search", "b_customer_show"}},
    {"kissa", "mi_customer_main", {"btn_search", "b_customer_update"}},
    {"kissa", "mi_customer_main", {"b_customer_insert"}},
    {"kissa", "mi_calendar", {"bTaskInsert"}},
    {"kissa", "mi_calendar", {"type:eSubject=a", "bSearch"}},
    {"kissa", "Invoiceheadersearch1", {"b_search", "b_wiew"}},
    {"kissa", "Invoiceheadersearch1", {"b_new"}},
    {"kissa", "mi_ucar_sale", {"btn_search", "btnDatas"}},
    {"kissa", "mi_ucar_sale", {"btnNew"}},
    {"kissa", "mi_ncar_bid", {"btnSearch", "btnDeatil"}},
    {"kissa", "mi_ncar_bid", {"btnNewBid"}},
    {"kissa", "Szmlk2", {"btnLista"}},
    {"kissa", "FAlista1", {"bbtnOK"}},
    {"kissa", "Fknyvikivonat1", {"OkBtn1"}},
    {"kissa", "Folyszmla2", {"keresBtn", "ZButton3"}},
    {"kissa", "Folyszmla2", {"ujVegyesBtn"}},
    // nagyb: repair orders from reception to invoice.
    {"nagyb", "Workformsearch1", {"btn_search", "b_view"}},
    {"nagyb", "Workformsearch1", {"btn_search", "b_modify"}},
    {"nagyb", "Workformsearch1", {"btn_search", "b_reklam"}},
    {"nagyb", "smi_labour_menu1", {"type:e_search_code=1401", "btn_search", "b_view"}},
    {"nagyb", "smi_labour_menu1", {"type:e_search_code=1401", "btn_search", "b_mod"}},
    {"nagyb", "smi_fcj_menu1", {"type:ed_code=S0102", "btn_search", "b_ok"}},
    {"nagyb", "smi_fcj_menu1", {"type:ed_code=S0102", "btn_search", "b_mod"}},
    {"nagyb", "smi_fcj_menu1", {"type:ed_code=S", "btn_search", "b_mod"}},
    {"nagyb", "Labourcategory1", {"b_new_rec"}},
    {"nagyb", "Labourcategory1", {"b_mod_rec"}},
    {"nagyb", "Labourcategory1", {"b_list"}},
    {"nagyb", "Gyorsszerviz1", {"b_ok"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "btn_new"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "btn_fcj"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "btn_workmove"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "btn_parts"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "btn_szamlaz"}},
    {"nagyb", "Workformsearch1", {"btn_search", "row:Munkalap=MU-2026/000040", "b_modify", "b_print"}},
    {"vargae", "Bankrgzts1", {"row:Sorszám=6", "modositBtn", "ujtetelBtn"}},
    {"vargae", "Invoiceheadersearch1", {"b_new", "row:Prefix=BSZ", "b_ok", "type:ce_customer=Aut", "type:e_search_full_name=Autóalkatrész", "row:Név=Autóalkatrész Nagyker Zrt.", "b_ok", "btn_open_orders"}},
    {"kissa", "Invoiceheadersearch1", {"b_search", "row:Számla szám=SZ-2026/035862", "b_mod"}},
    {"kissa", "Invoiceheadersearch1", {"b_search", "b_mod"}},
    // kissa: the postings. The first accounting menu item of her session shows the unposted
    // list first: its invoices go to the query window, whose "Frissítés" waits for a criterion
    // (the sites ticked under "Telephely"); a tray invoice's posting window opens pre-posted.
    // Her "Könyvel" is not walked, as it books the proposal without a question, nor
    // "Kiegyenlít", which settles the document's links; questions are answered No.
    {"kissa", "Szmlk2", {"row:Bizonylat típus=Számla", "btnKontir", "dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnUjTetel_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnModosit_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnTorles_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnStornoz_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnElokont_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bt_kontnyomtat_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "felt_ment_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bt_feltetel_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_kiegy"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_ossz"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "ChkSzamlaDimDisp"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnMegsem_S"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLista", "b_preview"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnTablazat"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnAutKontir"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnBizTorles"}},
    {"kissa", "Szmlk2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnSyncRefresh"}},
    // kissa: the posted vouchers' queries and what their result offers.
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "bt_kontnyomtat_S"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLista", "b_preview"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnTablazat"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontNyomtat", "b_preview"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKeresBiz"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnUjOszlop"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnBetoltes"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnMentes"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnTorles"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnStornoz_S"}},
    {"kissa", "Szmlk1", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "bbtnUjTetel_S"}},
    {"kissa", "Sajtvegyesttelek1", {"btnUjFelvitel", "bbtnMegsem_V"}},
    {"kissa", "Nyitttelek1", {"btnUjFelvitel", "bbtnMegsem_N"}},
    // The posted own documents are chosen by the site of their tray heads.
    {"kissa", "Sajtvegyesttelek1", {"dclick:lbDim=Telephely", "tick:lbDim=002", "btnFrissites"}},
    // kissa: a posted bank statement and a cash voucher on the tray, whose posting windows
    // open with no tray item listed.
    {"kissa", "Bankok2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "Pnztrak2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_vat"}},
    // kissa: the other kinds' posting windows, posted and on the tray (the demo's posted
    // internal vouchers name no site); a site the demo's documents of a kind do not name is
    // not listed, the posted cash vouchers are chosen by their currency.
    {"kissa", "Bankok2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "Pnztrak2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "Pnztrak1", {"dclick:lbDim=Pénznem", "tick:lbDim=HUF", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "Pnztrak1", {"dclick:lbDim=Pénznem", "tick:lbDim=HUF", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "rkezettvegyesttelek1", {"dclick:lbDim=Telephely", "tick:lbDim=002", "btnFrissites", "btnLekerdezes", "cb_vat"}},
    {"kissa", "rkezettvegyesttelek1", {"dclick:lbDim=Telephely", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "rkezettvegyesttelek2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "tick:lbDim=002", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "Belsbizonylatok2", {"dclick:lbDim=Telephely", "tick:lbDim=001", "btnFrissites", "btnKontir", "cb_vat"}},
    {"kissa", "Bankok3", {"dclick:lbDim=Telephely", "tick:lbDim=001", "btnFrissites", "btnKontir", "cb_vat"}},
};

TEST_F(JobButtons, NoButtonAUserIsOfferedInHisJobsWindowsIsRefusedByItsDoor)
{
    QString sessionUser;
    std::unique_ptr<CrawlSession> session;
    for (const JobWalk &walk : kWalks) {
        const QString user = QString::fromLatin1(walk.user);
        const QString path = user + u' ' + QLatin1String(walk.item) + u' ' + walk.buttons.join(u'>');
        SCOPED_TRACE(path.toStdString());
        if (user != sessionUser) {
            session.reset();
            dialogs.reset();
            session = std::make_unique<CrawlSession>(server->url(), user, qiro::test::DemoRunPassword());
            ASSERT_TRUE(session->ok()) << session->error().toStdString();
            sessionUser = user;
            // Questions are answered No: the walk looks and writes nothing.
            dialogs = std::make_unique<qiro::test::MessageDialogRecorder>(mrNo);
        }
        TMainForm *form = session->form();
        ASSERT_TRUE(form->MenuItemVisible(QString::fromLatin1(walk.item))) << "the job's window is offered";
        QList<Pressed> walked;
        bool opened = false;
        const QList<QWidget *> shownBefore = ShownWindows();
        {
            auto window = std::make_unique<qiro::test::ModalAnswerer>(
                [&](QWidget *w) {
                    opened = true;
                    press(w, walk.buttons, 0, walked);
                    EndUnlessClosed(w);
                },
                15000);
            form->ClickMenuItem(QString::fromLatin1(walk.item));
            // Only the window the menu opened starts the walk, not one its buttons open.
            window.reset();
            // A window the menu shows without waiting for it (a list the user keeps open), also
            // one it shows after the window it opened first: the walk goes on there.
            const bool goesOn = !walked.isEmpty() && walked.last().pressed && walked.size() < walk.buttons.size();
            if (!opened || goesOn) {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (!w->isVisible() || shownBefore.contains(w) || w == form)
                        continue;
                    opened = true;
                    press(w, walk.buttons, int(walked.size()), walked);
                    w->close();
                    break;
                }
            }
            later.clear();
            // A window the walk left open (one the menu shows after the window it ended)
            // goes too, so that the next walk opens its own.
            // Closing one may delete another.
            QList<QPointer<QWidget>> left;
            for (QWidget *w : ShownWindows())
                if (!shownBefore.contains(w) && w != form)
                    left << w;
            for (const QPointer<QWidget> &w : left)
                if (w)
                    w->close();
            // A window deleted on its closing goes now, as the user's event loop would let it
            // go before the next menu click, which would show it again instead of a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(opened) << dialogs->messages().join(u'|').toStdString();
        ASSERT_FALSE(walked.isEmpty());
        // Every walk is listed with what each of its buttons did.
        QStringList steps;
        for (const Pressed &p : walked)
            steps << p.window + u'.' + p.name + u':' +
                         (p.pressed  ? QStringLiteral("pressed")
                          : !p.found ? QStringLiteral("missing")
                          : !p.shown ? QStringLiteral("hidden")
                                     : QStringLiteral("disabled")) +
                         (p.said.isEmpty() ? QString() : QStringLiteral(" (") + p.said.join(u'|') + u')');
        std::printf("%s: %s\n", qPrintable(path), qPrintable(steps.join(u' ')));
        for (int i = 0; i < walked.size(); ++i) {
            const Pressed &p = walked.at(i);
            const bool last = i + 1 == walk.buttons.size();
            EXPECT_TRUE(p.found) << p.name.toStdString() << " is no button of " << p.window.toStdString()
                                 << ", which offers " << p.offered.join(u", ").toStdString();
            // The buttons on the way lead on; the last one may be withheld, but not refused.
            if (!last) {
                EXPECT_TRUE(p.pressed) << p.name.toStdString() << " on the way is not offered";
            }
            for (const QString &message : p.said) {
                EXPECT_FALSE(IsRightRefusal(message))
                    << p.name.toStdString() << " is offered and refused: " << message.toStdString();
                EXPECT_FALSE(message.startsWith(kErrorReport))
                    << p.name.toStdString() << " is offered and ends in an " << message.toStdString();
            }
            if (p.shown && !p.enabled && !p.toolTip.isEmpty())
                std::printf("%s: %s is withheld: %s\n", qPrintable(path), qPrintable(p.name), qPrintable(p.toolTip));
        }
        EXPECT_EQ(walked.size(), walk.buttons.size()) << "the walk stopped short";
    }
    session.reset();
}

} // namespace
