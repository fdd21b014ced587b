/*
 * Builds the fluid register window and its edit dialog from one shared definition and adds the
 * links between fluids and articles. The definition hands the base classes the list query,
 * columns, fields and save procedures; its hooks add a check box to the window and fill the
 * article list of the dialog. Links are stored under the dialog's recordId, so a new fluid has to
 * be saved before its first article. After a link is added or removed, the list is read again from
 * the server instead of being patched. ChooseFluid opens the same window as a chooser.
 */
#include "workshop/fluids.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using namespace qiro::workshop;

namespace qiro::workshop {

const TRegisterDef &FluidsRegister()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // window and the dialog stays valid.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("fluids_frm"), 1000223, QStringLiteral("Folyadékok"),
                    QStringLiteral("html/fluids.html"));
        d.SetTable(QStringLiteral("FLUIDS"), QStringLiteral("fluids"), QStringLiteral("fluid_id"),
                   QStringLiteral("FLUID_ID"));
        d.codeField = QStringLiteral("CODE");
        d.listSql = {
            QStringLiteral("select f.fluid_id, f.code, paramsname('FLUIDS', :langid, f.fluid_id) description,"),
            QStringLiteral("paramsmemo('FLUIDS', :langid, f.fluid_id) memo, f.deleted,"),
            QStringLiteral("(select count(*) from fluid_article a where a.fluid_id = f.fluid_id) art_count"),
            QStringLiteral("from fluids f where 1 = 1"),
            QStringLiteral("and f.deleted is null"),
            QString(),
        };
        // Position of the "deleted is null" condition in listSql; liveFilter repeats the text of
        // that line and must stay equal to it.
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and f.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("CODE"), 1000055, QStringLiteral("Kód")},
                     {QStringLiteral("ART_COUNT"), 1000232, QStringLiteral("Cikkek száma")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("service_params");
        // ChooseFluid looks up the service_params right itself and passes the outcome on.
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_fluids")};
        // Titles in the order of the dialog's mode: 0 new, 1 modify, 2 view.
        d.SetDialog(QStringLiteral("fluids_insupd_frm"), {1000224, 1000225, 1000226},
                    {QStringLiteral("Új folyadék"), QStringLiteral("Folyadék módosítása"),
                     QStringLiteral("Folyadék megtekintése")},
                    QStringLiteral("html/fluids.html#insupd"));
        d.dialogFactory = MakeRegisterDialog<Tfluids_insupd_frm>;
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés:")};
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required !");
        description.firstFocus = true;
        TRegisterField code{QStringLiteral("e_code"), QStringLiteral("CODE"), QStringLiteral("pcode"), 1000055,
                            QStringLiteral("&Kód:")};
        code.maxLength = 20;
        code.requiredTextId = 1000273;
        code.requiredText = QStringLiteral("Code required !");
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
        d.fields = {description, code, memo};
        d.insertProc = QStringLiteral("INSERT_FLUIDS");
        d.updateProc = QStringLiteral("UPDATE_FLUIDS");
        // Both sides are upper-cased, so "dot4" counts as a duplicate of "DOT4".
        d.duplicateSql = QStringLiteral("select fluid_id from fluids where upper(code) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_code");
        d.duplicateTextId = 1002037;
        d.duplicateText = QStringLiteral("Code already exists !");
        // The cast holds because Tfluids_frm is the window built on this definition; another
        // window class using it would break the hooks.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tfluids_frm &>(form);
            w.chk_no_article = new QCheckBox(GetLangText(1000233, QStringLiteral("Nincs cikk hozzárendelve")), &w);
            w.chk_no_article->setObjectName(QStringLiteral("chk_no_article"));
            w.buttonRow->insertWidget(0, w.chk_no_article);
            QObject::connect(w.chk_no_article, &QCheckBox::toggled, &w, [&w] { w.RefreshList(); });
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            auto &w = static_cast<Tfluids_frm &>(form);
            QStringList sql = query.Sql();
            sql[5] = w.chk_no_article && w.chk_no_article->isChecked()
                         ? QStringLiteral("and not exists (select 1 from fluid_article a where a.fluid_id = f.fluid_id)")
                         : QString();
            // Copied before the text is replaced and set again after it, so that values already
            // bound, such as the language id, go with the new SQL.
            const qiro::Params kept = query.Params();
            query.SetSql(sql);
            query.SetParams(kept);
        };
        // View mode hides both article buttons. The Insert and Delete keys test the same hidden
        // state, so this also turns the keys off.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto &d = static_cast<Tfluids_insupd_frm &>(dialog);
            d.b_art_new->setVisible(d.mode != 2);
            d.b_art_del->setVisible(d.mode != 2);
            d.RefreshArticles();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::workshop

Tfluids_frm::Tfluids_frm(QWidget *owner) : TMasterRegisterForm(FluidsRegister(), owner) {}

Tfluids_insupd_frm::Tfluids_insupd_frm(QWidget *owner) : TMasterEditDialog(FluidsRegister(), owner)
{
    grid_articles = new QTableWidget(0, 3, this);
    grid_articles->setObjectName(QStringLiteral("grid_articles"));
    grid_articles->setHorizontalHeaderLabels({GetLangText(1000234, QStringLiteral("Pr.")),
                                              GetLangText(1000235, QStringLiteral("Cikkszám")),
                                              GetLangText(1000236, QStringLiteral("Megnevezés"))});
    grid_articles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_articles->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_articles->horizontalHeader()->setStretchLastSection(true);
    b_art_new = WsButton(this, "b_art_new", 1000139, QStringLiteral("Új"));
    b_art_del = WsButton(this, "b_art_del", 1000141, QStringLiteral("Töröl"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(b_art_new);
    buttons->addWidget(b_art_del);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(grid_articles, 1);
    row->addLayout(buttons);
    // The next free row of the grid, which puts the articles below the fields the base class has
    // laid out.
    const int at = editLayout->rowCount();
    editLayout->addWidget(new QLabel(GetLangText(1000237, QStringLiteral("Cikkek")), pnl_edit), at, 0, Qt::AlignTop);
    editLayout->addLayout(row, at, 1);
    resize(560, 420);
    connect(b_art_new, &QPushButton::clicked, this, [this] { NewArticle(); });
    connect(b_art_del, &QPushButton::clicked, this, [this] { DeleteArticle(); });
    // Insert and Delete in the list add and remove an article as the buttons do.
    qiro::masterdata::RunOnKey(grid_articles, Qt::Key_Insert, [this] {
        // isHidden tells whether the button itself was hidden, whatever the state of its parent
        // window.
        if (!b_art_new->isHidden())
            NewArticle();
    });
    qiro::masterdata::RunOnKey(grid_articles, Qt::Key_Delete, [this] {
        if (!b_art_del->isHidden())
            DeleteArticle();
    });
}

// Takes the article picked in the search; failing that, resolves a supplier's part number to an
// article id. When neither yields an id above 0, nothing is added.
void Tfluids_insupd_frm::NewArticle()
{
    TPartSearchRequest request;
    if (!TNeighbourServices::ShowPartSearch(request))
        return;
    int article = request.partId;
    // A supplier's part that is no article yet becomes one.
    if (article <= 0 && request.supplierId > 0 && !request.chosenNumber.isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            // The call needs these two as output arguments; their values are not used here.
            int discountId = 0, marketingDiscountId = 0;
            article = dm->ResolveItemArticle(request.supplierId, 0, request.chosenNumber, nullptr, discountId,
                                             marketingDiscountId);
        }
    if (article > 0)
        AddArticle(article);
}

void Tfluids_insupd_frm::RefreshArticles()
{
    // Emptied before the recordId test, so a fluid that is not saved yet shows an empty list and
    // not the rows of an earlier one.
    grid_articles->setRowCount(0);
    if (recordId <= 0)
        return;
    const QList<QVariantMap> rows =
        WsRows(QStringLiteral("select fa.art_id, fa.priority, a.art_number, a.art_name from fluid_article fa, article a "
                              "where a.art_id = fa.art_id and fa.fluid_id = :pfluid_id order by fa.priority"),
               {{QStringLiteral("pfluid_id"), recordId}});
    for (const QVariantMap &r : rows) {
        const int at = grid_articles->rowCount();
        grid_articles->insertRow(at);
        auto *priority = new QTableWidgetItem(r.value(QStringLiteral("PRIORITY")).toString());
        // The article id travels hidden on the first cell; DeleteArticle reads it from there, so
        // column 0 must keep it.
        priority->setData(Qt::UserRole, r.value(QStringLiteral("ART_ID")));
        grid_articles->setItem(at, 0, priority);
        grid_articles->setItem(at, 1, new QTableWidgetItem(r.value(QStringLiteral("ART_NUMBER")).toString()));
        grid_articles->setItem(at, 2, new QTableWidgetItem(r.value(QStringLiteral("ART_NAME")).toString()));
    }
}

// In mode 0 the fluid is written first, because the link needs its recordId. If that write is
// refused, no link is tried. An exception from either step is shown and gives false.
bool Tfluids_insupd_frm::AddArticle(int articleId)
{
    try {
        if (mode == 0) {
            // A new fluid is saved first; its checks keep it (and the article) out.
            if (!write_data(Def().insertProc))
                return false;
            // From here the dialog edits an existing fluid. Without the switch, the next article
            // would insert the fluid a second time.
            mode = 1;
        }
        WsProc(QStringLiteral("INSERT_FLUID_ARTICLE"),
               {{QStringLiteral("pfluidid"), recordId}, {QStringLiteral("partid"), articleId}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    RefreshArticles();
    return true;
}

// currentRow is -1 when no row is current; the test comes first, so the question is not asked
// then. What is deleted is the link, while the article and the fluid stay.
void Tfluids_insupd_frm::DeleteArticle()
{
    const int row = grid_articles->currentRow();
    if (row < 0 || !WsAsk(1001099, QStringLiteral("Biztos, hogy törli a kapcsolatot?")))
        return;
    WsExec(QStringLiteral("delete from fluid_article where fluid_id = :pfluid_id and art_id = :part_id"),
           {{QStringLiteral("pfluid_id"), recordId},
            {QStringLiteral("part_id"), grid_articles->item(row, 0)->data(Qt::UserRole)}});
    RefreshArticles();
}

// New and modify are offered when the caller allows them and the user holds service_params:
// allowNew true without the right still gives false. The last argument is ignored, and the
// description the chooser fills in is dropped.
int ChooseFluid(int fluidId, bool allowNew, bool allowModify, bool)
{
    const bool mayEdit = WsRight(QStringLiteral("service_params"), false);
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tfluids_frm(owner); }, fluidId, description,
                              allowNew && mayEdit, allowModify && mayEdit);
}

