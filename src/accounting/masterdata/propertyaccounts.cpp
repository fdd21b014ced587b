#include "accounting/masterdata/propertyaccounts.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

constexpr int kValueDimensionLength = 40;

// Table and column names reach the value lists' SQL from the dimension descriptions; only
// plain names are taken.
bool plainSqlName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString descriptionText(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

QString rightTrimmedValue(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

void FillDimensionValueBox(QComboBox *box, const TDimensionValueList &list)
{
    box->addItem(QString(), QString());
    for (const QVariantMap &value : list.rows) {
        QStringList parts;
        for (const QString &key : list.shown)
            parts << value.value(key).toString();
        const QString id = value.value(QStringLiteral("ID_VALUE")).toString();
        box->addItem(parts.isEmpty() ? id : parts.join(u' '), id);
    }
}

TDimensionValueList DimensionValueList(const QVariantMap &d, bool titleWindow)
{
    const QString table = descriptionText(d, "TABLANEV"), idColumn = descriptionText(d, "ID_OSZLOP");
    const QString name1 = descriptionText(d, "OSZLOP_NEV1"), name2 = descriptionText(d, "OSZLOP_NEV2");
    for (const QString &name : {table, idColumn, name1})
        if (!plainSqlName(name))
            throw std::runtime_error("dimension description");
    if (!name2.isEmpty() && !plainSqlName(name2))
        throw std::runtime_error("dimension description");
    auto nameTerm = [&](const QString &name) {
        return name.compare(QLatin1String("PARAMS_NAME"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("(select max(p.description) from params_name p where p.table_id = '%1' "
                                    "and p.lang_id = :plang and p.record_id = %2)")
                         .arg(table.toUpper(), idColumn)
                   : name;
    };
    TDimensionValueList list;
    QString sql = QStringLiteral("select %1 id_value").arg(idColumn);
    const bool hasName1 = name1.compare(idColumn, Qt::CaseInsensitive) != 0;
    if (hasName1) {
        sql += QStringLiteral(", %1 name1").arg(nameTerm(name1));
        if (name1.compare(QLatin1String("DATUM"), Qt::CaseInsensitive) != 0)
            list.shown << QStringLiteral("NAME1");
    }
    if (!name2.isEmpty()) {
        sql += QStringLiteral(", %1 name2").arg(nameTerm(name2));
        if (name2.compare(QLatin1String("DATUM"), Qt::CaseInsensitive) != 0) {
            // The title window shows the second name first.
            if (titleWindow)
                list.shown.prepend(QStringLiteral("NAME2"));
            else
                list.shown << QStringLiteral("NAME2");
        }
    }
    sql += QStringLiteral(" from %1").arg(table);
    const QString upper = table.toUpper();
    if (upper == QLatin1String("FOKONYVI_KARTON"))
        sql += QStringLiteral(" where fkv_torolt = 'N'");
    else if (upper == QLatin1String("KONYVELESI_CIMEK"))
        sql += QStringLiteral(" where knyvcim_status = 'E'");
    else if (titleWindow || !QStringList{QStringLiteral("EXPORT_TYPE"), QStringLiteral("T_GK_KARTON"),
                                         QStringLiteral("INTERNAL_VOUCHER_TYPE"), QStringLiteral("VEHICLE_CLASS"),
                                         QStringLiteral("K_BEKI_TIPUS"), QStringLiteral("PARTNER_GROUPS")}
                                 .contains(upper))
        sql += QStringLiteral(" where status = 'E'");
    // The accounts window orders by the first name; the title window by the second, else
    // the first, else the id.
    const QString order = titleWindow && !name2.isEmpty() ? QStringLiteral("name2")
                          : hasName1                      ? QStringLiteral("name1")
                                                          : QStringLiteral("id_value");
    sql += QStringLiteral(" order by %1").arg(order);
    list.rows = sql.contains(QLatin1String(":plang"))
                    ? RegisterQueryRows(sql, {{QStringLiteral("plang"), RegisterLanguageId()}})
                    : RegisterQueryRows(sql);
    return list;
}

QTableWidget *NewPropertyAccountGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels({QStringLiteral("Fkv. szám"), QStringLiteral("Megnevezés")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

int FillPropertyAccountGrid(QTableWidget *grid, const QString &titleId, const QString &side)
{
    const int year = KMGlobals().workingYear;
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral(
            "select j.id, j.fkv_szam, j.dim_values, nvl((select max(f.fkv_megnevezes) from "
            "fokonyvi_karton f where f.fkv_szamlaszam = j.fkv_szam and f.fkv_ervenyessegiev = :pev), "
            "'Not find in ' || :pev) megnevezes from jogcim_fkv j where rtrim(j.k_jogc_id) = "
            "rtrim(:pid) and (:pside = 'N' or j.t_k = :pside) order by j.fkv_szam, j.id"),
        {{QStringLiteral("pev"), year}, {QStringLiteral("pid"), titleId}, {QStringLiteral("pside"), side}});
    const int current = grid->currentRow();
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *account = new QTableWidgetItem(rows.at(i).value(QStringLiteral("FKV_SZAM")).toString());
        account->setData(Qt::UserRole, rows.at(i).value(QStringLiteral("ID")));
        account->setData(Qt::UserRole + 1, rows.at(i).value(QStringLiteral("DIM_VALUES")));
        grid->setItem(i, 0, account);
        grid->setItem(i, 1, new QTableWidgetItem(rows.at(i).value(QStringLiteral("MEGNEVEZES")).toString()));
    }
    if (!rows.isEmpty())
        grid->setCurrentCell(qBound(0, current, int(rows.size()) - 1), 0);
    return int(rows.size());
}

int TForm_jogcim_alternativ::MainType(int kind)
{
    switch (kind) {
    case 1:
        return 4;
    case 3:
        return 7;
    case 4:
        return 6;
    case 5:
        return 5;
    default:
        return 8;
    }
}

TForm_jogcim_alternativ::TForm_jogcim_alternativ(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_jogcim_alternativ"));
    setWindowTitle(GetLangText(9625001, QStringLiteral("Tulajdonság függő főkönyvi számok")));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *dimensionColumn = new QVBoxLayout;
    clbxDimenziok = new QListWidget(this);
    clbxDimenziok->setObjectName(QStringLiteral("clbxDimenziok"));
    auto *dimensionLabel = new QLabel(QStringLiteral("&Dimenziók:"), this);
    dimensionLabel->setBuddy(clbxDimenziok);
    dimensionColumn->addWidget(dimensionLabel);
    dimensionColumn->addWidget(clbxDimenziok);
    top->addLayout(dimensionColumn, 1);

    auto *listColumn = new QVBoxLayout;
    grid = NewPropertyAccountGrid(this, "DBGrid_alternativ");
    grid->installEventFilter(this);
    listColumn->addWidget(grid);
    auto *listButtons = new QHBoxLayout;
    btnUj = NamedButton(this, "btnUj", QStringLiteral("Ú&j"));
    btnModosit = NamedButton(this, "btnModosit", QStringLiteral("Mód&osít"));
    btnTorol = NamedButton(this, "btnTorol", QStringLiteral("Tö&röl"));
    for (TZButton *b : {btnUj, btnModosit, btnTorol})
        listButtons->addWidget(b);
    listButtons->addStretch();
    listColumn->addLayout(listButtons);
    top->addLayout(listColumn, 2);
    layout->addLayout(top, 1);

    editArea = new QGroupBox(this);
    editArea->setObjectName(QStringLiteral("pnlEdit"));
    auto *editLayout = new QGridLayout(editArea);
    auto *valuesLabel = new QLabel(QStringLiteral("Dimen&zió értékek:"), editArea);
    valueScroll = new QScrollArea(editArea);
    valueScroll->setObjectName(QStringLiteral("sbxDimValues"));
    valueScroll->setWidgetResizable(true);
    valuePanel = new QWidget(valueScroll);
    valuePanel->setLayout(new QGridLayout);
    valueScroll->setWidget(valuePanel);
    valueScroll->setMinimumHeight(100);
    valuesLabel->setBuddy(valueScroll);
    editLayout->addWidget(valuesLabel, 0, 0, 1, 4);
    editLayout->addWidget(valueScroll, 1, 0, 1, 4);
    ebxFkvszam = new QLineEdit(editArea);
    ebxFkvszam->setObjectName(QStringLiteral("ebxFkvszam"));
    ebxFkvszam->setMaxLength(12);
    auto *accountLabel = new QLabel(QStringLiteral("&Főkönyvi szám:"), editArea);
    accountLabel->setBuddy(ebxFkvszam);
    ebxFkvszamButton = NamedButton(editArea, "ebxFkvszamButton", QStringLiteral("..."));
    ebxFkvszamButton->setToolTip(GetLangText(9625002, QStringLiteral("Főkönyvi számok megjelenítése")));
    ebxFkvszamButton->setMaximumWidth(32);
    editLayout->addWidget(accountLabel, 2, 0);
    editLayout->addWidget(ebxFkvszam, 2, 1);
    editLayout->addWidget(ebxFkvszamButton, 2, 2);
    auto *rowButtons = new QHBoxLayout;
    btnRowOk = NamedButton(editArea, "btnRowOk", QStringLiteral("&Ok"));
    btnRowCancel = NamedButton(editArea, "btnRowCancel", QStringLiteral("&Mégsem"));
    rowButtons->addStretch();
    rowButtons->addWidget(btnRowOk);
    rowButtons->addWidget(btnRowCancel);
    editLayout->addLayout(rowButtons, 3, 0, 1, 4);
    layout->addWidget(editArea);

    auto *bottom = new QHBoxLayout;
    btnOk = NamedButton(this, "btnOk", QStringLiteral("&OK"));
    btnMegsem = NamedButton(this, "btnMegsem", QStringLiteral("&Mégsem"));
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnMegsem);
    layout->addLayout(bottom);

    connect(btnUj, &QPushButton::clicked, this, [this] { StartRow(QStringLiteral("I")); });
    connect(btnModosit, &QPushButton::clicked, this, [this] { StartRow(QStringLiteral("U")); });
    connect(btnTorol, &QPushButton::clicked, this, &TForm_jogcim_alternativ::DeleteRow);
    connect(btnRowOk, &QPushButton::clicked, this, &TForm_jogcim_alternativ::AcceptRow);
    connect(btnRowCancel, &QPushButton::clicked, this, [this] { setListMode(true); });
    connect(ebxFkvszamButton, &QPushButton::clicked, this, &TForm_jogcim_alternativ::pickAccount);
    connect(ebxFkvszam, &QLineEdit::editingFinished, this, [this] {
        if (!ebxFkvszam->hasFocus() && editArea->isEnabled() && isVisible() &&
            !ebxFkvszam->text().trimmed().isEmpty())
            CheckAccount(false);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        BuildDimQueryParts(colName, tableName);
        accept();
    });
    connect(btnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(clbxDimenziok, &QListWidget::itemChanged, this, [this] { dimensionsClicked(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        if (opened && rowMode.isEmpty())
            loadCurrentRow();
    });

    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select distinct fkv_szamlaszam from fokonyvi_karton where "
                                          "nvl(fkv_torolt, 'N') = 'N' order by fkv_szamlaszam")))
        chartNumbers << row.value(QStringLiteral("FKV_SZAMLASZAM")).toString().toUpper();
    resize(760, 560);
}

void TForm_jogcim_alternativ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    openOnce();
}

void TForm_jogcim_alternativ::openOnce()
{
    if (opened)
        return;
    dimensionText = dimensionText.leftJustified(kValueDimensionLength, u'N', true);
    descriptions = RegisterQueryRows(
        QStringLiteral(
            "select d.dim_id, nvl(p.description, d.megnevezes) megnevezes, d.tablanev, d.id_oszlop, "
            "d.id_tipus, d.oszlop_nev1, d.oszlop_tip1, d.oszlop_nev2, d.oszlop_tip2, d.where_oszlop, "
            "d.where_table, d.where_idoszlop, d.kapcs_table_id, d.kapcs_table, d.kapcs_id from "
            "dimenzio_leiro d left join params_name p on p.table_id = 'DIMENZIO_LEIRO' and p.lang_id = "
            ":plang and p.record_id = d.dim_id where d.dim_status = 'E' and nvl(d.oszlop_tip1, ' ') <> "
            "'D' and d.fo_tipus = :ptype order by d.dim_id"),
        {{QStringLiteral("plang"), RegisterLanguageId()},
         {QStringLiteral("ptype"), QString::number(MainType(kindNumber))}});
    const QSignalBlocker block(clbxDimenziok);
    for (const QVariantMap &d : std::as_const(descriptions)) {
        const int id = d.value(QStringLiteral("DIM_ID")).toInt();
        // Only the first forty dimensions have a letter in the dimension text.
        if (id < 1 || id > kValueDimensionLength)
            continue;
        auto *item = new QListWidgetItem(descriptionText(d, "MEGNEVEZES").remove(u'&'), clbxDimenziok);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(dimensionText.at(id - 1).toUpper() == u'K' ? Qt::Checked : Qt::Unchecked);
    }
    opened = true;
    OpenRows();
    CreateDimValueEditors();
    loadCurrentRow();
    setListMode(true);
}

void TForm_jogcim_alternativ::OpenRows()
{
    try {
        const int count = FillPropertyAccountGrid(grid, titleId, side);
        clbxDimenziok->setEnabled(count == 0);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void TForm_jogcim_alternativ::loadCurrentRow()
{
    const QTableWidgetItem *item = grid->item(grid->currentRow(), 0);
    ebxFkvszam->setText(item ? item->text() : QString());
    LoadDimValues(item ? item->data(Qt::UserRole + 1).toString() : QString());
}

void TForm_jogcim_alternativ::setListMode(bool list)
{
    if (list)
        rowMode.clear();
    for (QWidget *w : std::initializer_list<QWidget *>{btnUj, btnModosit, btnTorol, grid, btnOk, btnMegsem})
        w->setEnabled(list);
    const bool hasRow = grid->currentRow() >= 0;
    btnModosit->setEnabled(list && hasRow);
    btnTorol->setEnabled(list && hasRow);
    editArea->setEnabled(!list);
    btnRowOk->setDefault(!list);
    btnOk->setDefault(list);
}

void TForm_jogcim_alternativ::dimensionsClicked()
{
    if (!clbxDimenziok->isEnabled()) {
        AppMessageDlg(GetLangText(9001433, QStringLiteral("Amíg vannak tulajdonság függő főkönyvi számok, a "
                                                          "dimenziók nem módosíthatók!")),
                      mtWarning, mbOK);
        const QSignalBlocker block(clbxDimenziok);
        for (int i = 0; i < clbxDimenziok->count(); ++i) {
            QListWidgetItem *item = clbxDimenziok->item(i);
            const int id = item->data(Qt::UserRole).toInt();
            item->setCheckState(dimensionText.at(id - 1) == u'K' ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    dimensionText = QString(kValueDimensionLength, u'N');
    for (int i = 0; i < clbxDimenziok->count(); ++i) {
        const QListWidgetItem *item = clbxDimenziok->item(i);
        if (item->checkState() == Qt::Checked)
            dimensionText[item->data(Qt::UserRole).toInt() - 1] = u'K';
    }
    CreateDimValueEditors();
}

void TForm_jogcim_alternativ::CreateDimValueEditors()
{
    for (const TDimRecord &editor : std::as_const(editors))
        delete editor.box;
    editors.clear();
    auto *panelLayout = static_cast<QGridLayout *>(valuePanel->layout());
    while (QLayoutItem *item = panelLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    try {
        for (int at = 0; at < dimensionText.size(); ++at) {
            const QChar letter = dimensionText.at(at).toUpper();
            if (letter != u'K' && letter != u'L')
                continue;
            const auto found =
                std::find_if(descriptions.cbegin(), descriptions.cend(), [at](const QVariantMap &d) {
                    return d.value(QStringLiteral("DIM_ID")).toInt() == at + 1;
                });
            if (found == descriptions.cend())
                continue;
            const QVariantMap &d = *found;
            const QString idColumn = descriptionText(d, "ID_OSZLOP");
            const TDimensionValueList list = DimensionValueList(d, false);

            TDimRecord editor;
            editor.dimId = at + 1;
            editor.idKind = descriptionText(d, "ID_TIPUS").left(1).toUpper();
            editor.whereTable = descriptionText(d, "WHERE_TABLE");
            editor.whereColumn = descriptionText(d, "WHERE_OSZLOP");
            editor.whereIdColumn = descriptionText(d, "WHERE_IDOSZLOP");
            editor.idColumn = idColumn;
            editor.linkTableId = descriptionText(d, "KAPCS_TABLE_ID");
            editor.linkTable = descriptionText(d, "KAPCS_TABLE");
            editor.linkId = descriptionText(d, "KAPCS_ID");
            const int line = panelLayout->rowCount();
            auto *label = new QLabel(descriptionText(d, "MEGNEVEZES") + QStringLiteral(": "), valuePanel);
            label->setFixedWidth(90);
            editor.box = new QComboBox(valuePanel);
            editor.box->setObjectName(QStringLiteral("dimValue%1").arg(editor.dimId));
            FillDimensionValueBox(editor.box, list);
            label->setBuddy(editor.box);
            panelLayout->addWidget(label, line, 0);
            panelLayout->addWidget(editor.box, line, 1);
            editors << editor;
        }
    } catch (const std::exception &) {
        AppMessageDlg(GetLangText(9625003, QStringLiteral("Hiba a dimenzió kezelésben!")), mtError, mbOK);
    }
    panelLayout->setRowStretch(panelLayout->rowCount(), 1);
}

QString TForm_jogcim_alternativ::BuildDimValues() const
{
    QString values;
    for (const TDimRecord &editor : editors) {
        QString value = rightTrimmedValue(editor.box->currentData().toString());
        if (editor.idKind == QLatin1String("N")) {
            bool number = false;
            const double n = value.toDouble(&number);
            if (value.isEmpty() || (number && n == 0))
                value.clear();
        }
        values += value + u'#';
    }
    return values;
}

void TForm_jogcim_alternativ::LoadDimValues(const QString &values)
{
    const QStringList pieces = values.split(u'#');
    for (int i = 0; i < editors.size(); ++i) {
        QString piece = pieces.value(i);
        if (piece.isEmpty())
            piece = editors.at(i).idKind == QLatin1String("N") ? QStringLiteral("0") : QStringLiteral(" ");
        QComboBox *box = editors.at(i).box;
        int at = box->findData(piece);
        if (at < 0)
            at = box->findData(rightTrimmedValue(piece));
        box->setCurrentIndex(qMax(0, at));
    }
}

void TForm_jogcim_alternativ::BuildDimQueryParts(QString &columns, QString &tables) const
{
    QStringList terms;
    QString from = QStringLiteral(" FROM"), where = QStringLiteral(" WHERE");
    bool firstTable = true, firstCondition = true;
    auto addCondition = [&](const QString &condition) {
        where += (firstCondition ? QStringLiteral(" ") : QStringLiteral(" AND ")) + condition;
        firstCondition = false;
    };
    for (const TDimRecord &editor : editors) {
        if (editor.idKind == QLatin1String("C"))
            terms << QStringLiteral("rtrim(%1)||'#'").arg(editor.whereColumn);
        else if (editor.idKind == QLatin1String("N"))
            terms << QStringLiteral("rtrim(to_char(%1))||'#'").arg(editor.whereColumn);
        const QString table = editor.whereTable.toUpper();
        QString key = editor.whereIdColumn.toUpper();
        if (table.isEmpty() || from.contains(table))
            continue;
        from += (firstTable ? QStringLiteral(" ") : QStringLiteral(", ")) + table;
        firstTable = false;
        if (table.contains(QLatin1String("FEJ"))) {
            static const QList<QPair<QStringList, QString>> heads{
                {{QStringLiteral("T_SZTORZS_ID"), QStringLiteral("T_SZLAFEJ_ID")},
                 QStringLiteral("TALCA_SZAMLA_FEJ.T_SZLAFEJ_ID")},
                {{QStringLiteral("T_PTORZS_ID"), QStringLiteral("T_PTARFEJ_ID")},
                 QStringLiteral("TALCA_PENZTAR_FEJ.T_PTARFEJ_ID")},
                {{QStringLiteral("T_BTORZS_ID"), QStringLiteral("T_BANKFEJ_ID")},
                 QStringLiteral("TALCA_BANK_FEJ.T_BANKFEJ_ID")},
                {{QStringLiteral("T_ETORZS_ID"), QStringLiteral("T_EGYEBFEJ_ID")},
                 QStringLiteral("TALCA_EGYEB_FEJ.T_EGYEBFEJ_ID")},
                {{QStringLiteral("T_BETORZ_ID")}, QStringLiteral("TALCA_BELSOBIZ_FEJ.T_BELSOBIZFEJ_ID")},
                {{QStringLiteral("T_BEFEJ_ID")}, QStringLiteral("TALCA_BELSOBIZ_FEJ.T_BEFEJ_ID")}};
            for (const auto &head : heads)
                if (head.first.contains(key))
                    key = head.second;
            addCondition(key + QStringLiteral(" = pfejid "));
        } else {
            static const QList<QPair<QString, QString>> items{
                {QStringLiteral("T_SZLAFEJ_ID"), QStringLiteral("T_SZTORZS_ID")},
                {QStringLiteral("T_PTARFEJ_ID"), QStringLiteral("T_PTORZS_ID")},
                {QStringLiteral("T_BANKFEJ_ID"), QStringLiteral("T_BTORZS_ID")},
                {QStringLiteral("T_EGYEBFEJ_ID"), QStringLiteral("T_ETORZS_ID")},
                {QStringLiteral("T_BEFEJ_ID"), QStringLiteral("T_BETORZ_ID")}};
            for (const auto &item : items)
                if (key == item.first)
                    key = item.second;
            addCondition(table + u'.' + key + QStringLiteral(" = pbizid "));
        }
        if (editor.linkTable.compare(QLatin1String("t_gk_karton"), Qt::CaseInsensitive) == 0) {
            from += QStringLiteral(", T_GK_KARTON");
            addCondition(
                QStringLiteral("t_gk_karton.%1 = %2.%3").arg(editor.linkTableId, table, editor.linkId));
        }
    }
    columns = terms.join(QStringLiteral("||"));
    tables = from + u' ' + where;
}

bool TForm_jogcim_alternativ::CheckAccount(bool emptyRefused)
{
    const QString typed = ebxFkvszam->text().trimmed().toUpper();
    int textId = 0;
    QString message;
    if (typed.isEmpty()) {
        if (!emptyRefused)
            return true;
        textId = 9001289;
        message = QStringLiteral("Nincs megadva főkönyvi szám!");
    } else if (std::none_of(chartNumbers.cbegin(), chartNumbers.cend(),
                            [&typed](const QString &number) { return number.startsWith(typed); })) {
        textId = 9001288;
        message = QStringLiteral("Nincs ilyen főkönyvi szám!");
    } else {
        return true;
    }
    QApplication::beep();
    AppMessageDlg(GetLangText(textId, message), mtWarning, mbOK);
    ebxFkvszam->setFocus();
    return false;
}

void TForm_jogcim_alternativ::StartRow(const QString &mode)
{
    if (mode == QLatin1String("U") && grid->currentRow() < 0)
        return;
    loadCurrentRow();
    rowMode = mode;
    setListMode(false);
    rowMode = mode;
    if (!editors.isEmpty())
        editors.first().box->setFocus();
    else
        ebxFkvszam->setFocus();
}

void TForm_jogcim_alternativ::AcceptRow()
{
    if (!CheckAccount(true))
        return;
    const QString mode = rowMode;
    setListMode(true);
    try {
        if (mode == QLatin1String("I"))
            RunRegisterProc(QStringLiteral("JOGCIM_FKV_INS"),
                            {{QStringLiteral("pid"), 0},
                             {QStringLiteral("p_jogc_id"), titleId},
                             {QStringLiteral("pdim_values"), BuildDimValues()},
                             {QStringLiteral("pT_K"), side == QLatin1String("N") ? QString() : side},
                             {QStringLiteral("pfkv_szam"), ebxFkvszam->text().trimmed()}});
        else
            RunRegisterProc(QStringLiteral("JOGCIM_FKV_UPD"),
                            {{QStringLiteral("pid"), grid->item(grid->currentRow(), 0)->data(Qt::UserRole)},
                             {QStringLiteral("p_jogc_id"), titleId},
                             {QStringLiteral("pdim_values"), BuildDimValues()},
                             {QStringLiteral("pfkv_szam"), ebxFkvszam->text().trimmed()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    OpenRows();
    setListMode(true);
}

bool DeletePropertyAccount(QWidget *owner, QTableWidget *grid)
{
    const QTableWidgetItem *item = grid->item(grid->currentRow(), 0);
    if (!item)
        return false;
    if (AppMessageDlg(GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?")),
                      mtConfirmation, mbOK | mbCancel) != mrOk)
        return false;
    try {
        RunRegisterProc(QStringLiteral("JOGCIM_FKV_DEL"), {{QStringLiteral("pid"), item->data(Qt::UserRole)}});
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return false;
    }
    return true;
}

void TForm_jogcim_alternativ::DeleteRow()
{
    if (!rowMode.isEmpty() || !DeletePropertyAccount(this, grid))
        return;
    OpenRows();
    loadCurrentRow();
    setListMode(true);
}

void TForm_jogcim_alternativ::pickAccount()
{
    TLedgerAccountChoice request;
    request.owner = this;
    request.account.FKV_SZAMLASZAM = ebxFkvszam->text();
    request.acceptExact = true;
    request.postableOnly = true;
    if (TAccountingServices::SelectLedgerAccount(request))
        ebxFkvszam->setText(request.account.FKV_SZAMLASZAM);
}

bool TForm_jogcim_alternativ::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress)
        if (RouteListKeyToButton(event, nullptr, btnModosit, btnUj, btnTorol))
            return true;
    return QDialog::eventFilter(watched, event);
}

void TForm_jogcim_alternativ::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    if (enter && focus && !qobject_cast<QAbstractButton *>(focus) && focus != grid) {
        // Enter reports the edit as finished while it still has the focus, so the account is
        // checked here before the focus moves on.
        if (focus == ebxFkvszam && !CheckAccount(false))
            return;
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}
