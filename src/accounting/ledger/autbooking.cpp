/*
 * Builds its pages and check lists from two constant tables, then fills each list from the server
 * when the form opens. A list keeps the type and direction it was built with; Load sends them as
 * the request, and Save writes the check states back title by title. Both go through callBooking,
 * which wraps the request as a document and calls the register session. Nothing is saved on
 * closing: only a list's own button writes it.
 */
#include "accounting/ledger/autbooking.h"

#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

struct ListSetup
{
    int page;
    int captionId;
    const char *caption;
    const char *type, *direction;
};
// The first number is an index into kPages, so reordering the pages means renumbering here. The
// third row, for example, lands on page 1, "Pénztárak", and is requested with type "P" and bk_type
// "K". The last row has an empty direction, for which Load leaves bk_type out.
constexpr ListSetup kLists[] = {{0, 9870103, "Kimenő számla jogcímek", "S", "K"},
                                {0, 9870104, "Bejövő számla jogcímek", "S", "B"},
                                {1, 9870105, "Pénztár kiadás jogcímek", "P", "K"},
                                {1, 9870106, "Pénztár bevétel jogcímek", "P", "B"},
                                {2, 9870107, "Bank kiadás jogcímek", "B", "K"},
                                {2, 9870108, "Bank bevétel jogcímek", "B", "B"},
                                {3, 9870109, "Vegyes jogcímek", "E", ""}};
struct PageSetup
{
    int id;
    const char *caption;
};
constexpr PageSetup kPages[] = {{9870110, "Számlák"}, {9870111, "Pénztárak"}, {9870112, "Bankok"},
                                {9870109, "Vegyes jogcímek"}};

// Without a session nothing is called and an invalid QVariant comes back.
QVariant callBooking(const char *method, const QVariantMap &document)
{
    TZRpcClientDBSession *session = RegisterSession();
    return session ? session->Call(QStringLiteral("acc_document.") + QLatin1String(method),
                                   {qiro::frontoffice::ScheduleDocument(document)})
                   : QVariant();
}

} // namespace

Tfrm_aut_booking::Tfrm_aut_booking(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_aut_booking"));
    setWindowTitle(GetLangText(1005991, QStringLiteral("Automatikus könyvelés feltételei")));
    pages = new QTabWidget(this);
    QList<QHBoxLayout *> pageLayouts;
    for (const PageSetup &p : kPages) {
        auto *page = new QWidget(pages);
        auto *outer = new QVBoxLayout(page);
        auto *row = new QHBoxLayout;
        outer->addLayout(row, 1);
        auto *cancel = NamedButton<TZButton>(page, "btnMegsem", 9660029, "Mégsem");
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cancel);
        outer->addLayout(buttons);
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
        pages->addTab(page, GetLangText(p.id, QString::fromUtf8(p.caption)));
        pageLayouts << row;
    }
    for (const ListSetup &s : kLists) {
        TitleList t;
        t.type = QString::fromLatin1(s.type);
        t.direction = QString::fromLatin1(s.direction);
        auto *box = new QGroupBox(GetLangText(s.captionId, QString::fromUtf8(s.caption)), pages->widget(s.page));
        auto *v = new QVBoxLayout(box);
        t.list = new QListWidget(box);
        t.all = KMMakeCheckBox(box, "chkAll", 2204571, "Mindent kijelöl");
        t.ok = NamedButton<TZButton>(box, "btnRendben", 9000097, "Rendben");
        v->addWidget(t.list, 1);
        v->addWidget(t.all);
        v->addWidget(t.ok);
        pageLayouts.at(s.page)->addWidget(box);
        // The list pointer is copied for the lambda because t is a local of this loop turn and is
        // gone by the time of a click.
        QListWidget *list = t.list;
        connect(t.all, &QAbstractButton::clicked, this, [list](bool on) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        });
        lists << t;
    }
    // The button keeps an index, not a reference, and finds its list at click time. The order of
    // lists must therefore not change after construction.
    for (int i = 0; i < lists.size(); ++i)
        connect(lists[i].ok, &QAbstractButton::clicked, this, [this, i] { RepGuarded(this, [this, i] { Save(lists.at(i)); }); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // The form opens on the third page, "Bankok".
    pages->setCurrentIndex(2);
    resize(760, 480);
    for (TitleList &t : lists)
        RepGuarded(this, [this, &t] { Load(t); });
}

void Tfrm_aut_booking::Load(TitleList &t)
{
    QVariantMap request{{QStringLiteral("type"), t.type}};
    if (!t.direction.isEmpty())
        request.insert(QStringLiteral("bk_type"), t.direction);
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(callBooking("get_acc_jogc_list", request));
    t.list->clear();
    // A result that did not open is not active, so the loop adds nothing and the list stays empty.
    for (rows.First(); rows.Active() && !rows.Eof(); rows.Next()) {
        const QString id = RepFieldText(&rows, "k_jogc_id").trimmed();
        auto *item = new QListWidgetItem(id + QStringLiteral("  ") + RepFieldText(&rows, "k_jogc_megnevezes").trimmed(),
                                         t.list);
        // The id is stored apart from the visible text, which also holds the title's name; Save
        // reads it from here.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Any flag that is not blank shows as checked, which matches Save, where "y" stands for
        // checked and an empty text for unchecked.
        item->setCheckState(RepFieldText(&rows, "aut_books_flag").trimmed().isEmpty() ? Qt::Unchecked : Qt::Checked);
    }
}

void Tfrm_aut_booking::Save(const TitleList &t)
{
    for (int i = 0; i < t.list->count(); ++i) {
        const QListWidgetItem *item = t.list->item(i);
        // Each title is a call of its own: a list of 40 titles makes 40 calls, changed or not. If
        // one raises, the titles after it are not sent.
        callBooking("upd_booking", {{QStringLiteral("id"), item->data(Qt::UserRole).toString()},
                                    {QStringLiteral("flag"), item->checkState() == Qt::Checked ? QStringLiteral("y")
                                                                                               : QString()}});
    }
}

void ShowAutomaticBooking(QWidget *owner)
{
    Tfrm_aut_booking form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
