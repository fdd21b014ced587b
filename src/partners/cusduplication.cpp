/*
 * Searches the register for partners that look like duplicates, lets the user mark one to keep and
 * one to archive, shows their cards side by side and merges them. The search result is copied into
 * the memory table m_rows, where marks can be written without touching the server. A mark lives in
 * two places that must agree: the row's "deleted" field, which drives the colours, and the
 * TargetCusId and SourceCusId pair with its group names, which drives the filter, the buttons and
 * the cards. Code that changes marks therefore lifts the filter, edits the rows, sets the ids,
 * filters again and then refreshes buttons and cards.
 */
#include "partners/cusduplication.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"
#include "partners/partnermerge.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

TZButton *cdButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default, so Enter would press whichever had the focus.
    // Switched off here, Enter stays with the search button, which is made the default explicitly.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmCusDuplication::TfrmCusDuplication(QWidget *owner)
    : TZForm(owner), m_rows(std::make_unique<TZMemTable>()), m_source(std::make_unique<TDataSource>()),
      m_query(std::make_unique<TZRpcClientDBQuery>())
{
    setObjectName(QStringLiteral("frmCusDuplication"));
    setWindowTitle(GetLangText(1001131, QStringLiteral("Partner duplikációk keresése és összevezetése")));
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        m_query->SetSession(dm->GetAppSession());
    }
    e_search_full_name = new TZEdit(this);
    e_search_full_name->setObjectName(QStringLiteral("e_search_full_name"));
    e_search_full_name->setMaxLength(70);
    chkMaximizeRecords = new QCheckBox(GetLangText(4300094, QStringLiteral("Maximális találatok száma")), this);
    chkMaximizeRecords->setObjectName(QStringLiteral("chkMaximizeRecords"));
    chkMaximizeRecords->setChecked(true);
    cueMaxRows = new QSpinBox(this);
    cueMaxRows->setObjectName(QStringLiteral("cueMaxRows"));
    cueMaxRows->setRange(0, 1000000);
    cueMaxRows->setValue(20);
    btn_search = cdButton(this, "btn_search", 1000038, "Keres");
    btn_search->setDefault(true);
    // Zero is how SearchSql is told to set no limit, so clearing the box writes 0. Ticking it
    // again brings back 20 only if the value is still 0.
    connect(chkMaximizeRecords, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            cueMaxRows->setValue(0);
        else if (cueMaxRows->value() == 0)
            cueMaxRows->setValue(20);
        cueMaxRows->setEnabled(on);
    });
    m_source->SetDataSet(m_rows.get());
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The field names must match the column aliases of SearchSql, since the columns are bound by
    // name.
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        bool visible;
    } columns[] = {{"synonym_name", 0, "synonym_name", false},
                   // The marks show as the rows' colours; their text stays hidden.
                   {"deleted_str", 1004745, "Jelölés", false},
                   // The language file keeps the vehicle owner's texts under 2102033 to
                   // 2102035, so the code, name and address captions take these.
                   {"cus_code", 1000404, "Azonosító", true},
                   {"cus_name", 1001005, "Név", true},
                   {"cus_postcode", 2102150, "Ir.szám", true},
                   {"cus_city", 2102151, "Település", true},
                   {"cus_address", 1000160, "Cím", true},
                   {"telno", 1000683, "Telefon", true},
                   {"ksh_ico", 1000186, "KSH szám", true}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tvSearch->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromUtf8(c.caption)));
        column->SetVisible(c.visible);
        // The groups stay in their order: only the statistical number sorts. The group key
        // is nothing the user could choose to see.
        column->Sorting = qstrcmp(c.field, "ksh_ico") == 0;
        if (qstrcmp(c.field, "synonym_name") == 0)
            column->SetVisibleForCustomization(false);
    }
    // Typing in the list looks for a name.
    tvSearch->IncSearchItem = tvSearch->ColumnByFieldName(QStringLiteral("cus_name"));
    tvSearch->SetUseSortingForIncSearch(false);
    tvSearch->SetDataSource(m_source.get());
    btnSetTarget = cdButton(this, "btnSetTarget", 1004745, "Megmaradó partner");
    btnSetSource = cdButton(this, "btnSetSource", 6060003, "Archiválandó partner");
    btnConcatenate = cdButton(this, "btnConcatenate", 1004743, "Összevezet");
    btnClearSelection = cdButton(this, "btnClearSelection", 1011872, "Kijelölések törlése");
    btnClose = cdButton(this, "btnClose", -104, "&Kilép");
    btnData = cdButton(this, "btnData", 2205311, "Részletek");
    btnList = cdButton(this, "btnList", 1000934, "Listáz");
    btn_style_help = cdButton(this, "btn_style_help", 0, "?");
    btn_style_help->setMaximumWidth(28);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(1001005, QStringLiteral("Név")), this));
    top->addWidget(e_search_full_name, 1);
    top->addWidget(chkMaximizeRecords);
    top->addWidget(cueMaxRows);
    top->addWidget(btn_search);
    auto *bottom = new QHBoxLayout;
    for (TZButton *b : {btnSetTarget, btnSetSource, btnData, btnConcatenate, btnList, btnClearSelection})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(btn_style_help);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tvSearch, 1);
    layout->addLayout(bottom);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btnSetTarget, &QPushButton::clicked, this, [this] { SetMark(true); });
    connect(btnSetSource, &QPushButton::clicked, this, [this] { SetMark(false); });
    connect(btnConcatenate, &QPushButton::clicked, this, [this] { btnConcatenateClick(); });
    connect(btnClearSelection, &QPushButton::clicked, this, [this] { btnClearSelectionClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnData, &QPushButton::clicked, this, [this] { btnDataClick(); });
    connect(btnList, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvSearch, QString(), QString(), true, true, QString(), QString(), 2);
    });
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        // The legend of the marked rows' colours.
        TModuleOpeners::Call(this, QStringLiteral("ShowStyleHelp"), {79, 82}, QStringLiteral("parts"));
    });
    // A double click marks the remaining partner first, then the one to archive, and
    // shows the cards.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        // The first double click marks the partner to keep, the next one the partner to archive,
        // and later ones only show the cards. If the second falls on the row already marked,
        // SetMark moves that partner to the archive side.
        if (TargetCusId == 0)
            SetMark(true);
        else if (SourceCusId == 0)
            SetMark(false);
        btnDataClick();
    });
    // The marked rows in the colours of the style sheet.
    tvSearch->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        // Rows of the view are not positions in the table, so the row is translated first. A
        // negative result has no record behind it and keeps its normal colours.
        const int position = tvSearch->RowPosition(row);
        const TField *mark = m_rows->Active() ? m_rows->FindField(QStringLiteral("deleted")) : nullptr;
        if (!mark || position < 0)
            return;
        // The marks are the plain characters "+" and "-" that SetMark writes. The style numbers 79
        // and 82 are also passed to the legend of the "?" button, so both places must change
        // together.
        const QString value = m_rows->ValueAt(position, mark).toString();
        if (value == QLatin1String("+"))
            ApplyGridRowStyle(text, brush, 79, selected, false);
        else if (value == QLatin1String("-"))
            ApplyGridRowStyle(text, brush, 82, selected, false);
    };
    // While a mark is set only the marked partners' duplicate group is shown.
    m_rows->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        // Both groups pass, so marks set in two different groups keep both groups in the list.
        const QString group = set->FieldByName(QStringLiteral("synonym_name"))->AsString();
        accept = group == TargetSynonym || group == SourceSynonym;
    };
    updateButtons();
    resize(900, 560);
    // The list of a whole register's pairs takes the screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    FinishCreate();
}

TfrmCusDuplication::~TfrmCusDuplication()
{
    // The members are destroyed before the base class deletes the child widgets, so the grid
    // outlives m_source. Detaching it here keeps it from using a source that is gone.
    tvSearch->SetDataSource(nullptr);
}

// The inner query collects pairs of a partner and the one the server function finds for it,
// neither of them deleted. The outer one lists both sides of the pairs, and DISTINCT drops a
// partner met in several pairs. The mark columns come back as a single blank, which stands for
// "not marked".
QStringList TfrmCusDuplication::SearchSql(bool byName, int maxRows)
{
    // The partners that get_synonym_customer pairs, the name and the limit as named
    // parameter and integer; Oracle numbers the rows before DISTINCT.
    QStringList sql{
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(" SELECT DISTINCT c.synonym_name, c.cus_id, c.cus_postcode,"),
        QStringLiteral("        c.cus_tel || ' ' || c.cus_mobil AS telno, ' ' AS deleted, ' ' AS deleted_str,"),
        QStringLiteral("        c.cus_code, c.cus_name, c.cus_city, c.cus_address, c.ksh_ico"),
        QStringLiteral("   FROM customer c,"),
        QStringLiteral("        (SELECT DISTINCT cs.cus_id, cu.cus_id AS syn_cus_id"),
        QStringLiteral("           FROM customer cs, customer cu"),
        QStringLiteral("          WHERE cs.deleted IS NULL AND TRIM(cs.cus_name) IS NOT NULL"),
        QStringLiteral("            AND cu.cus_id = get_synonym_customer(cs.cus_id, cs.cus_name, cs.cus_city, "
                       "cs.cus_address)"),
        QStringLiteral("            AND cu.deleted IS NULL")};
    // A prefix match on one side of the pair, so the other partner may appear under a quite
    // different name. The parameter exists in the text only in this case, and the caller must bind
    // it only then.
    if (byName)
        sql << QStringLiteral("            AND cs.nls_name LIKE hungstr(:pcus_name) || '%'");
    // This limit counts pairs and keeps the costly pairing short. With 20 it stops after 20 pairs,
    // which can still bring up to 40 partners.
    if (maxRows > 0)
        sql << QStringLiteral("            AND ROWNUM <= %1").arg(maxRows);
    sql << QStringLiteral("        ) p")
        << QStringLiteral("  WHERE c.cus_id = p.cus_id OR c.cus_id = p.syn_cus_id")
        << QStringLiteral("  ORDER BY c.synonym_name, c.cus_name, c.cus_city, c.cus_address")
        << QStringLiteral(") t");
    // The second limit counts listed partners. It stands outside the ordered subquery, so it keeps
    // the first ones in group order; the last group shown may be cut.
    if (maxRows > 0)
        sql << QStringLiteral("WHERE ROWNUM <= %1").arg(maxRows);
    return sql;
}

void TfrmCusDuplication::btn_searchClick()
{
    const QString name = e_search_full_name->text().trimmed();
    // Without a name and without a limit the whole register would be paired. Yes means that the
    // user wants to add a condition, so the search stops; No lets it run.
    if (cueMaxRows->value() == 0 && name.isEmpty() &&
        AppMessageDlg(GetLangText(1001093, QStringLiteral("Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! "
                                                          "Ad még szűrő feltételt?")),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == mrYes) {
        e_search_full_name->setFocus();
        return;
    }
    // The old marks refer to rows that are about to be replaced, so they are dropped before the
    // query runs. The refilter below then finds no ids and leaves the new list unfiltered.
    TargetCusId = SourceCusId = 0;
    TargetSynonym.clear();
    SourceSynonym.clear();
    {
        // The pairing takes a while on a large register; the wait window goes on every way
        // out, before the message of an empty result.
        std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindowOver(this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        // If the query throws, the guard still puts the focus into the list.
        const auto focusGrid = qScopeGuard([this] { tvSearch->setFocus(); });
        m_query->Close();
        m_query->SetSql(SearchSql(!name.isEmpty(), cueMaxRows->value()));
        if (!name.isEmpty()) {
            m_query->ParamByName(QStringLiteral("pcus_name"))->value = name;
            m_query->ParamByName(QStringLiteral("pcus_name"))->dataType = ftString;
        }
        m_query->Open();
        // The rows are copied so that the query can be closed at once and the marks can be edited
        // locally.
        m_rows->CopyFromDataSet(m_query.get());
        m_query->Close();
        refilter();
        wait.reset();
    }
    if (m_rows->IsEmpty())
        AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
    else
        m_rows->First();
    updateButtons();
    tvSearch->setFocus();
    // No partner is marked any more: the cards of the former marks go.
    closeCards();
    CompareCards();
}

void TfrmCusDuplication::refilter()
{
    // Switching the filter off first makes a changed group take effect even when the filter was
    // already on.
    m_rows->SetFiltered(false);
    m_rows->SetFiltered(TargetCusId != 0 || SourceCusId != 0);
}

void TfrmCusDuplication::updateButtons()
{
    const int rows = m_rows->Active() ? m_rows->RecordCount() : 0;
    // Marking makes sense only with at least two partners in the list, while the card and the list
    // export need just one.
    btnSetTarget->setEnabled(rows > 1);
    btnSetSource->setEnabled(rows > 1);
    btnConcatenate->setEnabled(TargetCusId != 0 && SourceCusId != 0);
    btnData->setEnabled(rows > 0);
    btnList->setEnabled(rows > 0);
    btnClearSelection->setEnabled(TargetCusId != 0 || SourceCusId != 0);
}

// Gives the current row the mark and takes it from its former holder. With partner 5 as "+" and 7
// as "-", marking 7 to be kept turns 7 into "+", blanks 5 and empties SourceCusId, so one partner
// never holds both marks.
void TfrmCusDuplication::SetMark(bool target)
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    // Read before the loop, because the loop moves the table away from the chosen row.
    const int current = m_rows->FieldByName(QStringLiteral("cus_id"))->AsInteger();
    const QString group = m_rows->FieldByName(QStringLiteral("synonym_name"))->AsString();
    const QString mark = target ? QStringLiteral("+") : QStringLiteral("-");
    const QString text = target ? GetLangText(1004745, QStringLiteral("Megmaradó partner"))
                                : GetLangText(1004744, QStringLiteral("Megszűnő partner"));
    // The former holder of the mark may belong to a group that the filter hides, so the loop has
    // to run over the unfiltered rows.
    m_rows->SetFiltered(false);
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const int id = m_rows->FieldByName(QStringLiteral("cus_id"))->AsInteger();
        const QString was = m_rows->FieldByName(QStringLiteral("deleted"))->AsString();
        QString now = was;
        QString nowText = m_rows->FieldByName(QStringLiteral("deleted_str"))->AsString();
        if (id == current) {
            now = mark;
            nowText = text;
        } else if (was == mark) {
            now = nowText = QStringLiteral(" ");
        }
        // Only rows whose mark changes are edited; the other side's mark stays unless it sat on
        // the chosen row.
        if (now != was) {
            m_rows->Edit();
            m_rows->FieldByName(QStringLiteral("deleted"))->SetAsString(now);
            m_rows->FieldByName(QStringLiteral("deleted_str"))->SetAsString(nowText);
            m_rows->Post();
        }
    }
    // Marking the other side's partner takes its mark away, and its card with it.
    if (target) {
        // The id must be 0 before showCard is called, since that is what makes it close the card
        // instead of opening it.
        if (SourceCusId == current) {
            SourceCusId = 0;
            SourceSynonym.clear();
            showCard(false);
        }
        TargetCusId = current;
        TargetSynonym = group;
    } else {
        if (TargetCusId == current) {
            TargetCusId = 0;
            TargetSynonym.clear();
            showCard(true);
        }
        SourceCusId = current;
        SourceSynonym = group;
    }
    refilter();
    // The loop left the table at its end. The chosen partner's group passes the filter, so its row
    // can be found again.
    m_rows->Locate(QStringLiteral("cus_id"), current, TLocateOptions());
    updateButtons();
    CompareCards();
}

void TfrmCusDuplication::btnClearSelectionClick()
{
    // Unfiltered for the same reason as in SetMark: a mark outside the visible rows would
    // otherwise keep its colour.
    m_rows->SetFiltered(false);
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        if (m_rows->FieldByName(QStringLiteral("deleted"))->AsString().trimmed().isEmpty())
            continue;
        m_rows->Edit();
        m_rows->FieldByName(QStringLiteral("deleted"))->SetAsString(QStringLiteral(" "));
        m_rows->FieldByName(QStringLiteral("deleted_str"))->SetAsString(QStringLiteral(" "));
        m_rows->Post();
    }
    TargetCusId = SourceCusId = 0;
    TargetSynonym.clear();
    SourceSynonym.clear();
    refilter();
    m_rows->First();
    updateButtons();
    closeCards();
}

void TfrmCusDuplication::btnConcatenateClick()
{
    if (!HasRight(QStringLiteral("customer_mix"), true))
        return;
    // The same checks as the merge dialog, protected partners included.
    if (const QString refusal = qiro::partners::CheckMergeSource(SourceCusId, TargetCusId); !refusal.isEmpty()) {
        AppMessageDlg(refusal, mtInformation, mbOK);
        return;
    }
    if (!qiro::partners::ConfirmPartnerMerge(true))
        return;
    // The argument order differs from CheckMergeSource: here the remaining partner comes first,
    // there the archived one. Both are plain integers, so the compiler would not notice a swap,
    // and the wrong partner would be archived. On false the marks and rows stay for another try.
    if (!qiro::partners::RunPartnerMerge(TargetCusId, SourceCusId))
        return;
    // The archived row goes; the remaining partner stays marked for the next of its group.
    m_rows->SetFiltered(false);
    // Removes the row from the local list only, the merge itself being done already. It needs
    // SourceCusId, which is why that is cleared afterwards.
    if (m_rows->Locate(QStringLiteral("cus_id"), SourceCusId, TLocateOptions()))
        m_rows->Delete();
    SourceCusId = 0;
    SourceSynonym.clear();
    refilter();
    updateButtons();
    showCard(false); // the archived partner's card closes
    CompareCards();
}

void TfrmCusDuplication::btnDataClick()
{
    if (!m_rows->Active())
        return;
    // The cards take a moment to load; the waiting window closes on every way out.
    Tfrm_Connecting wait(this);
    wait.setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    wait.show();
    // Lets the wait window paint itself before the slow loading starts. User input is held back,
    // so a second click cannot enter this method again.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (TargetCusId != 0 && SourceCusId != 0) {
        showCard(true);
        showCard(false);
    } else if (!m_rows->IsEmpty()) {
        // With one mark or none, the current row decides: a marked partner opens in its own place
        // beside the other card, an unmarked one opens alone.
        const int current = m_rows->FieldByName(QStringLiteral("cus_id"))->AsInteger();
        if (current == SourceCusId) {
            showCard(false);
        } else if (current == TargetCusId) {
            showCard(true);
        } else {
            // An unmarked partner: its card in the register, modally; the answer is not used.
            int id = current;
            TCustomerChooseOptions options;
            options.Owner = this;
            // Closed before the modal card opens, or the wait window would stay up for as long as
            // the user looks at the card.
            wait.close();
            ChooseCustomer(id, options);
        }
    }
    CompareCards();
}

// Brings the card of one side in line with its id: no id closes it, the same partner is only
// brought to the front, and another partner replaces it. Callers set or clear the id first and
// then call this.
void TfrmCusDuplication::showCard(bool target)
{
    // A reference, so that the assignment at the end reaches the member itself.
    QPointer<TfrmCustomer> &card = target ? m_targetCard : m_sourceCard;
    const int id = target ? TargetCusId : SourceCusId;
    if (id == 0) {
        if (card)
            card->close();
        return;
    }
    if (card && card->CurrentCusId == id) {
        card->show();
        card->raise();
        card->activateWindow();
        return;
    }
    // The old card goes before the new one is stored, because its close event clears this same
    // pointer.
    if (card)
        card->close();
    // This window across the top third, the cards below it side by side.
    PlaceFormInWorkArea(this, 2, 1.0 / 3, 1.0);
    TCustomerChooseOptions options;
    options.Modal = false;
    options.Owner = this;
    options.Placement = target ? 8 : 9;
    options.HeightFraction = 2.0 / 3;
    options.WidthFraction = 0.5;
    // The banner repeats the caption of the marking button; the ampersand is a shortcut marker
    // there and would show as a character here.
    options.BannerText = (target ? btnSetTarget : btnSetSource)->text().remove(u'&');
    options.BannerColor = target ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red);
    // The partner to archive is only looked at.
    options.AllowInsert = options.AllowModify = target;
    options.FullChecks = false;
    // The event picks the member by the copied target flag when it runs; the local reference above
    // would no longer exist by then. Comparing again takes the highlighting off the card that
    // remains.
    options.CloseEvent = [this, target] {
        (target ? m_targetCard : m_sourceCard).clear();
        CompareCards();
    };
    options.CardEvent = [this] { CompareCards(); };
    options.RecordEvent = [this](int) { CompareCards(); };
    // The call takes a variable for the id, so it gets a copy. The form starts as null, and if
    // none is handed back the member stays empty.
    int cusId = id;
    TfrmCustomer *form = nullptr;
    ChooseCustomerWithEvents(cusId, form, options);
    card = form;
}

void TfrmCusDuplication::closeCards()
{
    for (QPointer<TfrmCustomer> *card : {&m_targetCard, &m_sourceCard})
        if (TfrmCustomer *form = card->data()) {
            // The pointer is cleared before the window closes, so a comparison started by the
            // close event no longer sees the closing card.
            card->clear();
            form->close();
        }
}

void TfrmCusDuplication::CompareCards()
{
    const QColor yellow(Qt::yellow);
    // The old highlighting is removed first, so a field that has become equal loses its yellow.
    // With a single card open this is all that happens.
    for (TfrmCustomer *card : {m_targetCard.data(), m_sourceCard.data()})
        if (card)
            RestoreHighlightColors(card->ts_customer_data, yellow);
    if (m_targetCard && m_sourceCard)
        HighlightDifferences(m_targetCard->ts_customer_data, m_sourceCard->ts_customer_data, yellow);
}

void TfrmCusDuplication::done(int result)
{
    // The cards' events capture this window, so the cards must be gone before it is. Closing them
    // here covers the ways of ending the dialog that pass through done.
    TargetCusId = SourceCusId = 0;
    closeCards();
    TZForm::done(result);
}

void ShowDuplicateSearch(QWidget *owner, const QString &name)
{
    if (!HasRight(QStringLiteral("customer_mix"), true))
        return;
    // The dialog lives on the stack and exec holds this function until it ends, so its cards
    // cannot outlast it.
    TfrmCusDuplication form(owner ? owner : QApplication::activeWindow());
    // The name is only filled in; the search starts when the user presses Enter or the button, and
    // the limit can be changed before that.
    form.e_search_full_name->setText(name);
    form.e_search_full_name->setFocus();
    form.exec();
}
