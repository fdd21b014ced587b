#include "service/chosebrand.h"

#include "controls/zbuttons.h"
#include "rpc/dataset.h"
#include "service/choosergrid.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

namespace {
// Brand rows shown without scrolling at most (one more row than brands, up to 21).
constexpr int MaxVisibleBrandRows = 20;
} // namespace

Tchose_brand_frm::Tchose_brand_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("chose_brand_frm"));
    setWindowTitle(QStringLiteral("Válasszon márkát!"));
    Language()->SetLanguageID(1000123);

    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetColumns({{QStringLiteral("BRAND"), QStringLiteral("Márka"), 2002933}});
    // Several rows may be selected; only a single one counts as a choice.
    tv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tv->installEventFilter(this);

    QHBoxLayout *buttons = CreateOkCancelRow(this, &b_ok, &b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(260, 300);

    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            done(QDialog::Accepted);
    });
    FinishCreate();
}

Tchose_brand_frm::~Tchose_brand_frm() = default;

void Tchose_brand_frm::SetBrands(TDataSource *brands, int brandId)
{
    tv->SetDataSource(brands);
    if (brandId <= 0 || !tv->LocateRow(QStringLiteral("BRAND_ID"), brandId)) {
        tv->clearSelection();
        // No row stands out either: the row the grid's focus would land on looked chosen
        // while Ok takes none.
        tv->setCurrentIndex(QModelIndex());
    }
    const int rows = tv->model()->rowCount();
    layout()->activate();
    resize(width(), height() - tv->height() + TChooserGrid::HeightFor(rows, MaxVisibleBrandRows));
}

int Tchose_brand_frm::ChosenBrandId() const
{
    const QList<int> selected = tv->SelectedDataRows();
    if (selected.size() != 1)
        return 0;
    // The focused row when it is the selected one.
    const int current = tv->CurrentDataRow();
    const int row = current == selected.front() ? current : selected.front();
    return tv->ValueAt(row, QStringLiteral("BRAND_ID")).toInt();
}

bool Tchose_brand_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete clears the selection: confirming then chooses no brand.
    if (watched == tv && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        tv->clearSelection();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tchose_brand_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    tv->setFocus();
}

bool Open_brand_chose(int &brandId)
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    if (!lookups)
        return false;
    TDataSource *brands = lookups->GetSystemBrandsDS(0);
    auto form = std::make_unique<Tchose_brand_frm>(QApplication::activeWindow());
    form->SetBrands(brands, brandId);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    brandId = form->ChosenBrandId();
    return true;
}
