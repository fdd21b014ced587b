/*
 * Lets the user settle the make of a price list and reports the choice through the caller's array.
 * SetBrandArray starts everything: the count picks the mode and its question, the mode without
 * candidates loads the array, and the list is then filled from it. Each row keeps a pointer to its
 * object, which decides whether OK is enabled and which position is written back. The array and
 * its objects must therefore outlive the dialog.
 */
#include "plugins/pricelist/ui/nuxobrandproblem.h"

#include "controls/sessionsorteditem.h"
#include "plugins/pricelist/ade/adecore.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace nuxo {

namespace {
constexpr int kBrandRole = Qt::UserRole + 1;
}

TZABrandProblem::TZABrandProblem(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZABrandProblem"));
    setWindowTitle(UiText(1101274, "Márka probléma"));
    // There is no close button hint, so the title bar offers no way out and the user leaves with
    // OK, Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    auto *v = new QVBoxLayout(this);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ProblemText"));
    m_problem->setWordWrap(true);
    m_problem->setFixedHeight(65);
    QFont bold = m_problem->font();
    bold.setBold(true);
    m_problem->setFont(bold);
    v->addWidget(m_problem);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("BrandList"));
    m_list->setSortingEnabled(true);
    m_list->setFixedHeight(176);
    // The current row and the selection can change separately, and BrandListClick tests both, so
    // both signals lead to it. Running it twice does no harm.
    connect(m_list, &QListWidget::currentItemChanged, this, [this] { BrandListClick(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { BrandListClick(); });
    v->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(GetLangText(-102, QStringLiteral("OK"), true), this);
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    auto *cancel = new QPushButton(GetLangText(-103, QStringLiteral("Mégsem"), true), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Otherwise Cancel would take over the default role from OK while it has the focus.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    setFixedSize(342, 286);
    FinishCreate();
}

void TZABrandProblem::SetBrandArray(ade::TADArray *brands)
{
    m_brands = brands;
    // A null or empty array gives mode 1, one or more entries mode 2. SetMode has to run before
    // FillList, because mode 1 loads the entries to be listed.
    SetMode(brands && brands->Count() > 0 ? 2 : 1);
    FillList();
}

void TZABrandProblem::SetMode(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        m_problem->setText(UiText(1100149, "Az árlista márkája nem állapítható meg. Kérem, válassza ki a márkát!"));
        LoadAllBrands();
    } else {
        m_problem->setText(UiText(1100119, "Több márka is szóba jöhet. Kérem, válassza ki az árlista márkáját!"));
    }
}

void TZABrandProblem::LoadAllBrands()
{
    if (!m_brands)
        return;
    auto *filter = m_brands->DataSpace()->NewObject<TVchBrand>();
    // Detaches the filter before deleting it, also when Load throws, so the array is not left
    // pointing to a deleted object.
    const auto drop = qScopeGuard([this, filter] {
        m_brands->SetFilter(nullptr);
        delete filter;
    });
    filter->SetDeleted(false);
    filter->SetFromService(false);
    m_brands->SetFilter(filter);
    m_brands->Load();
}

void TZABrandProblem::FillList()
{
    m_list->clear();
    if (m_brands)
        for (int i = 0; i < m_brands->Count(); ++i) {
            auto *brand = dynamic_cast<TVchBrand *>(m_brands->Items(i));
            auto *item = new TSessionSortedListItem(brand ? brand->Name() : m_brands->Items(i)->ObjectName().trimmed());
            item->setData(kBrandRole, QVariant::fromValue<void *>(m_brands->Items(i)));
            m_list->addItem(item);
        }
    BrandListClick();
}

void TZABrandProblem::BrandListClick()
{
    QListWidgetItem *item = m_list->currentItem();
    // An entry that is not a TVchBrand is still listed under its object name, but it cannot be
    // confirmed.
    const bool chosen = item && item->isSelected() &&
                        dynamic_cast<TVchBrand *>(static_cast<ade::TADObject *>(item->data(kBrandRole).value<void *>()));
    m_ok->setEnabled(chosen);
}

void TZABrandProblem::OkBtnClick()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !m_brands)
        return;
    auto *chosen = static_cast<ade::TADObject *>(item->data(kBrandRole).value<void *>());
    // The list is sorted, so its row number is no use to the caller. With an array of B, A the
    // list shows A first, and choosing A stores 1, its place in the array.
    m_brands->SetFlag(0, int(m_brands->ItemList().indexOf(chosen)));
    accept();
}

} // namespace nuxo
