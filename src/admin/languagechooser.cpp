/*
 * Lets the user pick one of the session's user-interface languages and hands back its position in
 * the list. ChooseLanguage fills the dialog from SessionLanguageNames, preselects a row, runs it
 * modally and reads the selection afterwards. The list row is the language index throughout, so
 * the names must stay in the order of the cached list; sorting or filtering them would make the
 * returned index point to another language.
 */
#include "admin/languagechooser.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "framework/ui/applicationcore.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

TLanguage_frm::TLanguage_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Language_frm"));
    setWindowTitle(QStringLiteral("Language"));
    Language()->SetLanguageID(1001030);

    // The items are the session's languages, not texts of the language file, so the
    // list box's own text link stays unused.
    lbLanguages = new TZListBox(this);
    lbLanguages->SetName(QStringLiteral("lbLanguages"));
    lbLanguages->setSelectionMode(QAbstractItemView::SingleSelection);

    QHBoxLayout *buttons = CreateOkCancelRow(this, &b_ok, &b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbLanguages, 1);
    layout->addLayout(buttons);
    resize(260, 220);

    connect(lbLanguages, &QListWidget::itemDoubleClicked, this, [this] { lbLanguagesDblClick(); });
    FinishCreate();
}

TLanguage_frm::~TLanguage_frm() = default;

void TLanguage_frm::SetLanguages(const QStringList &names)
{
    lbLanguages->clear();
    lbLanguages->addItems(names);
}

void TLanguage_frm::SelectLanguage(int index)
{
    if (index >= 0 && index < lbLanguages->count()) {
        lbLanguages->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Clearing the selection alone would leave a current row behind, so both are reset.
        // SelectedIndex then gives -1.
        lbLanguages->clearSelection();
        lbLanguages->setCurrentRow(-1);
    }
}

int TLanguage_frm::SelectedIndex() const
{
    // Reads the selection and not the current row, since a row can be current without being
    // selected.
    const QList<QListWidgetItem *> selected = lbLanguages->selectedItems();
    return selected.isEmpty() ? -1 : lbLanguages->row(selected.front());
}

void TLanguage_frm::lbLanguagesDblClick()
{
    if (SelectedIndex() >= 0)
        done(QDialog::Accepted);
}

void TLanguage_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    lbLanguages->setFocus();
}

QStringList SessionLanguageNames()
{
    QStringList names;
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *source = lookups ? lookups->GetLanguageDS() : nullptr;
    TDataSet *languages = source ? source->DataSet() : nullptr;
    // Each step of the chain passes null on, so a missing lookup module, source, data set or field
    // ends in the same empty list.
    const TField *description = languages ? languages->FindField(QStringLiteral("description")) : nullptr;
    if (!description)
        return names;
    // Read by position: the cached list's cursor belongs to the controls bound to it.
    for (int row = 0; row < languages->RecordCount(); ++row)
        names << languages->ValueAt(row, description).toString();
    return names;
}

int ChooseLanguage(int preselected)
{
    TZApplicationCore *core = qiro::ApplicationCore();
    QWidget *owner = core && core->MainWindow() ? core->MainWindow() : QApplication::activeWindow();
    auto form = std::make_unique<TLanguage_frm>(owner);
    form->SetLanguages(SessionLanguageNames());
    int index = preselected;
    // With -1 and an active language of 2, row 2 is preselected; without a language source the
    // index stays -1 and no row is.
    if (index < 0) {
        TZLanguageSource *source = GetLanguageSource();
        index = source ? source->ActiveLanguage() : -1;
    }
    form->SelectLanguage(index);
    if (form->ShowModal() != QDialog::Accepted)
        return -1;
    return form->SelectedIndex();
}
