/*
 * Builds a small modal window whose grid rows are painted in the styles they explain. The
 * constructor does nearly all the work: it binds the grid to an in-memory table, looks each asked
 * id up in the active style sheet, adds a line for those it finds, and then fixes the window's
 * size to suit. The hidden ID column matters as much as the visible label, because the row-drawing
 * callback reads it back to pick the colours.
 */
#include "parts/store/master/stylehelp.h"

#include "base/conversions.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

Tstyle_help_frm::Tstyle_help_frm(const QStringList &ids, const QStringList &names, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("style_help_frm"));
    setWindowTitle(GetLangText(9002449, QStringLiteral("Szín magyarázat")));
    m_lines = std::make_unique<TZMemTable>();
    m_lines->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    m_lines->FieldDefs().Add(QStringLiteral("name"), ftString, 255);
    m_lines->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_lines.get());

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TZcxGridDBColumn *name = tv->CreateColumn();
    name->SetFieldName(QStringLiteral("name"));
    name->SetCaption(GetLangText(1003326, QStringLiteral("Description")));
    TZcxGridDBColumn *id = tv->CreateColumn();
    id->SetFieldName(QStringLiteral("ID"));
    id->SetVisible(false);
    id->SetVisibleForCustomization(false);
    tv->SetDataSource(m_source.get());
    // Each line shows its own style as an unselected row would.
    tv->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &brush) {
        // RowPosition turns the grid's row into the table's, so a line keeps its own colours even
        // where the two orders differ.
        const TField *style = m_lines->FindField(QStringLiteral("ID"));
        ApplyGridRowStyle(text, brush, m_lines->ValueAt(tv->RowPosition(row), style).toInt(), false, false);
    };

    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000037, "Cancel");
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_cancel);
    bottom->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    layout->addLayout(bottom);

    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // With no instance, no sheet or a closed one, typeId stays null, the search below finds
    // nothing and the legend opens without lines.
    TDataSource *sheetSource = lists ? lists->GetStyleSheetDS(StyleSheetsForm()->StyleSetId()) : nullptr;
    TDataSet *sheet = sheetSource ? sheetSource->DataSet() : nullptr;
    const TField *typeId = sheet && sheet->Active() ? sheet->FindField(QStringLiteral("style_type_id")) : nullptr;
    const TField *typeName = sheet && sheet->Active() ? sheet->FindField(QStringLiteral("type_name")) : nullptr;
    const QFontMetrics metrics(font());
    // 155 is the least width; a label 200 pixels wide gives a window of 235.
    int widest = 155;
    for (int i = 0; i < ids.size(); ++i) {
        const int styleId = StrToIntSafe(ids.at(i), false);
        int row = -1;
        for (int r = 0; typeId && r < sheet->RecordCount() && row < 0; ++r)
            if (sheet->ValueAt(r, typeId).toInt() == styleId)
                row = r;
        if (row < 0)
            continue;
        // names may be shorter than ids: with two ids and one name, the second line takes
        // type_name from the sheet.
        const QString label = i < names.size() && !names.at(i).isEmpty()
                                  ? names.at(i)
                                  : (typeName ? sheet->ValueAt(row, typeName).toString() : QString());
        m_lines->AppendRecord({styleId, label});
        widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    m_lines->First();

    // Every asked id counts a row, found or not, and one more for the header.
    resize(widest + 35, 200);
    // The layout must run before measuring, or the grid's height would not yet be the real one and
    // frame would come out wrong.
    layout->activate();
    const int frame = height() - tv->height();
    setFixedSize(widest + 35, int(ids.size() + 1) * GridRowHeight() + frame + 4);
    tv->setFocus();
}

Tstyle_help_frm::~Tstyle_help_frm() = default;

void ShowStyleHelp(const QStringList &ids, const QStringList &names, QWidget *owner)
{
    Tstyle_help_frm w(ids, names, owner ? owner : QApplication::activeWindow());
    w.exec();
}
