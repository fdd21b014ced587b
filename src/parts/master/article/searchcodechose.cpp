/*
 * Lets the user enter one search code of a part, a type with a value, and has the server store it.
 * ChooseSearchCode fills the form with the present code and runs it; Button11Click does the checks
 * and closes the form only when they pass. The write comes after that, while the caller's
 * variables still hold the old code, because the server procedure is given both the old and the
 * new one. The form itself writes nothing.
 */
#include "parts/master/article/searchcodechose.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString scText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

TSearchcode_chose_frm::TSearchcode_chose_frm(int partId, const QString &barcodeProposal, QWidget *owner)
    : TZForm(owner), m_partId(partId), m_proposal(barcodeProposal)
{
    SetName(QStringLiteral("searchcode_chose_frm"));
    setWindowTitle(scText(1002250, "Chose searchcode!"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Each entry keeps its type id as item data. SearchTypeId and SetSearchType go by that id; the
    // position counts only for the first entry, which is the fallback.
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select item_id searchtype_id, description from code_list where list_name = "
                                          "'searchtype' and deleted is null order by item_id")))
        DBLookupComboBox1->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                   row.value(QStringLiteral("SEARCHTYPE_ID")).toInt());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    b_barcode_gen = NamedButton<TZButton>(this, "b_barcode_gen", 1012475, "Vonalkód generálása");
    Button11 = NamedButton<TZButton>(this, "Button11", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Mégsem");
    Button11->setDefault(true);
    auto *grid = new QGridLayout;
    auto *type = new QLabel(scText(1002019, "Search type"), this);
    type->setBuddy(DBLookupComboBox1);
    auto *value = new QLabel(scText(1002020, "Search value"), this);
    value->setBuddy(Edit1);
    grid->addWidget(type, 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1);
    grid->addWidget(value, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(b_barcode_gen, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button11);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0 &&
        dm->GetSysParamFlag(QStringLiteral("use_barcode"))) {
        // The system parameter holds a character code, not the character itself: 42 would make the
        // prefix "*". A zero prefix leaves the form without scan handling, a zero suffix just
        // leaves the postfix unset.
        SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        if (dm->GetSysParamInt(QStringLiteral("barcode_suffix")) != 0)
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        // A scan replaces what stands in the edit, but only while type 3 is chosen; with another
        // type the scanned code is dropped.
        OnScan = [this](QObject *, const QString &code) {
            if (SearchTypeId() == 3)
                Edit1->setText(code);
        };
    }
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] { updateProposal(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { updateProposal(); });
    // The button is on show only while the edit is empty, so the proposal does not overwrite typed
    // text.
    connect(b_barcode_gen, &QPushButton::clicked, this, [this] { Edit1->setText(m_proposal); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No signal has fired since the connections were made, so the first state of the barcode
    // button is set by hand.
    updateProposal();
}

int TSearchcode_chose_frm::SearchTypeId() const
{
    return DBLookupComboBox1->currentData().toInt();
}

void TSearchcode_chose_frm::SetSearchType(int id)
{
    // An id that is zero, negative or not in the list selects the first entry. An empty list
    // selects nothing; SearchTypeId then gives 0, which Button11Click refuses.
    const int index = id > 0 ? DBLookupComboBox1->findData(id) : -1;
    DBLookupComboBox1->setCurrentIndex(index >= 0 ? index : (DBLookupComboBox1->count() > 0 ? 0 : -1));
}

void TSearchcode_chose_frm::updateProposal()
{
    b_barcode_gen->setVisible(SearchTypeId() == 3 && Edit1->text().isEmpty());
}

void TSearchcode_chose_frm::Button11Click()
{
    Button11->setFocus();
    const int type = SearchTypeId();
    const QString value = Edit1->text();
    if (type <= 0) {
        AppMessageDlg(scText(1001107, "Válasszon keresési típust!"), mtWarning, mbOK);
        return;
    }
    if (value.isEmpty()) {
        AppMessageDlg(scText(1001108, "Adja meg a keresési értéket!"), mtWarning, mbOK);
        return;
    }
    // A value of type 1 may not equal the number of any part on file. ART_ID is above 0 only when
    // such a part was found.
    if (type == 1 && RegisterQueryRow(QStringLiteral("select art_id from article where art_number = :pvalue"),
                                      {{QStringLiteral("pvalue"), value}})
                             .value(QStringLiteral("ART_ID"))
                             .toInt() > 0) {
        AppMessageDlg(scText(1003578, "Ez az érték egy létező cikkszám!"), mtWarning, mbOK);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if ((type == 2 || type == 3) && dm && !dm->CheckArtSearchValueUnique(m_partId, QString::number(type), value)) {
        Edit1->setFocus();
        return;
    }
    accept();
}

bool ChooseSearchCode(int partId, const QString &barcodeProposal, int &searchTypeId, QString &searchValue,
                      QWidget *owner)
{
    TSearchcode_chose_frm w(partId, barcodeProposal, owner ? owner : QApplication::activeWindow());
    w.Edit1->setText(searchValue);
    w.SetSearchType(searchTypeId);
    if (w.exec() != QDialog::Accepted)
        return false;
    // searchTypeId and searchValue still hold the old code here and are overwritten afterwards, so
    // the caller keeps the old pair if this call throws. An old type of 0 or less is sent as null.
    RunRegisterProc(QStringLiteral("SEARCHCODE_WRITE"),
                    {{QStringLiteral("part_id"), partId},
                     {QStringLiteral("old_searchtype"), searchTypeId > 0 ? QVariant(searchTypeId) : QVariant()},
                     {QStringLiteral("new_searchtype"), w.SearchTypeId()},
                     {QStringLiteral("old_searchvalue"), searchValue},
                     {QStringLiteral("new_searchvalue"), w.Edit1->text()}});
    searchTypeId = w.SearchTypeId();
    searchValue = w.Edit1->text();
    return true;
}
