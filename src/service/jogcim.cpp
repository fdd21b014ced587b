#include "service/jogcim.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/choosergrid.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QVariant jcValue(TDataSet *set, int position, const QString &field)
{
    TField *f = set->FieldByName(field);
    return f ? set->ValueAt(position, f) : QVariant();
}

QString jcKeyField()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("jogcim_bontas")) ? QStringLiteral("K_JOGC_ID")
                                                                       : QStringLiteral("BOOKING_CODE");
}

void jcSetParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value)
{
    if (qiro::Param *p = q.ParamByName(name)) {
        p->dataType = qiro::ParamDataTypeOf(value);
        p->paramType = qiro::ParamType::Input;
        p->value = value;
    }
}

TZButton *jcButton(QWidget *parent, const char *name, int id, const QString &text)
{
    auto *b = new TZButton(GetLangText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TJogcim_frm::TJogcim_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("jogcim_frm"));
    setWindowTitle(GetLangText(1003116, QStringLiteral("Jogcím")));
    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetColumns({{QStringLiteral("K_JOGC_ID"), QStringLiteral("kód")},
                    {QStringLiteral("K_JOGC_MEGNEVEZES"), QStringLiteral("Megnevezés")}});
    b_ok = jcButton(this, "b_ok", 1000035, QStringLiteral("OK"));
    b_cancel = jcButton(this, "b_cancel", 1000036, QStringLiteral("Mégsem"));
    b_ok->setDefault(true);
    auto *upperButtons = new QHBoxLayout;
    upperButtons->addStretch(1);
    upperButtons->addWidget(b_ok);
    upperButtons->addWidget(b_cancel);

    pnl_lower = new QWidget(this);
    pnl_lower->setObjectName(QStringLiteral("pnl_lower"));
    tv_lower = new TChooserGrid(pnl_lower);
    tv_lower->setObjectName(QStringLiteral("tv_lower"));
    tv_lower->SetColumns({{QStringLiteral("JKOD"), QStringLiteral("kod")},
                          {QStringLiteral("K_JOGC_MEGNEVEZES"), QStringLiteral("Alábontás megnevezése")}});
    b_ok_lower = jcButton(pnl_lower, "b_ok_lower", 1000035, QStringLiteral("OK"));
    b_cancel_lower = jcButton(pnl_lower, "b_cancel_lower", 1000036, QStringLiteral("Mégsem"));
    auto *lowerButtons = new QHBoxLayout;
    lowerButtons->addStretch(1);
    lowerButtons->addWidget(b_ok_lower);
    lowerButtons->addWidget(b_cancel_lower);
    auto *lower = new QVBoxLayout(pnl_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(tv_lower, 1);
    lower->addLayout(lowerButtons);
    pnl_lower->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 2);
    layout->addLayout(upperButtons);
    layout->addWidget(pnl_lower, 1);
    resize(520, 420);

    // An error of the breakdown query is shown; the window stays.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        try {
            b_okClick();
        } catch (const std::exception &e) {
            AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_ok_lower, &QPushButton::clicked, this, [this] { b_ok_lowerClick(); });
    connect(b_cancel_lower, &QPushButton::clicked, this, [this] { b_cancel_lowerClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && b_ok->isEnabled())
            b_okClick();
    });
    connect(tv_lower, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            b_ok_lowerClick();
    });
    FinishCreate();
}

TJogcim_frm::~TJogcim_frm() = default;

bool TJogcim_frm::feeCheck(const QString &code)
{
    if (code.isEmpty())
        return true;
    TZRpcClientDBQuery q;
    q.SetSession(Tdata_mod::Instance()->GetAppSession());
    q.SetSql({QStringLiteral("select nvl(ref_id_f_out, 0) f_out, nvl(ref_id_f, 0) f, nvl(ref_id_p_out, 0) p_out, "
                             "nvl(ref_id_p, 0) p from inv_booking_codes where k_jogc_id = :pcode and "
                             "hatosagi_dij is not null")});
    jcSetParam(q, QStringLiteral("pcode"), code);
    q.Open();
    if (q.RecordCount() == 0)
        return true;
    for (const char *f : {"F_OUT", "F", "P_OUT", "P"})
        if (jcValue(&q, 0, QLatin1String(f)).toInt() == 0) {
            AppMessageDlg(GetLangText(1005676, QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!")),
                          mtWarning, mbOK);
            return false;
        }
    return true;
}

void TJogcim_frm::accept(int bookId, const QString &code, const QString &name, int index)
{
    chosenBookId = bookId;
    chosenCode = code;
    chosenName = name.trimmed();
    chosenIndex = index;
    done(QDialog::Accepted);
}

void TJogcim_frm::b_okClick()
{
    const int row = tv->CurrentDataRow();
    if (row < 0) {
        // An empty list still answers OK: nothing chosen.
        accept(0, QString(), QString(), 0);
        return;
    }
    const QString code = tv->ValueAt(row, QStringLiteral("K_JOGC_ID")).toString();
    if (breakdown && code.size() == 3) {
        q_lower = std::make_unique<TZRpcClientDBQuery>();
        q_lower->SetSession(Tdata_mod::Instance()->GetAppSession());
        QString extra;
        if (category == 1)
            extra = QStringLiteral("and instr(',' || :pfilter || ',', ',' || nvl(witype_id, 0) || ',') > 0 ");
        else if (filter != QLatin1String("0"))
            extra = QStringLiteral("and nvl(vevo_szall, ' ') = :pfilter ");
        if (category == 1 && filter == QLatin1String("0"))
            extra.clear();
        q_lower->SetSql({QStringLiteral("select book_id, booking_code, in_out_flag, nvl(paramsname('INV_BOOKING_CODES', "
                                        "1, book_id), description) k_jogc_megnevezes, k_jogc_id, substr(k_jogc_id, 4) jkod "
                                        "from inv_booking_codes where k_jogc_id like :pjogc_id || '%' and k_jogc_id <> "
                                        ":pjogc_id and system_code is null and deleted is null and booking_category_id = "
                                        ":ptipus and (:pinout = 0 or in_out_flag = :pinout) ") +
                         extra + QStringLiteral("order by k_jogc_id")});
        jcSetParam(*q_lower, QStringLiteral("pjogc_id"), code);
        jcSetParam(*q_lower, QStringLiteral("ptipus"), tv->ValueAt(row, QStringLiteral("K_JOGC_TIPUS")).toInt());
        jcSetParam(*q_lower, QStringLiteral("pinout"), inOut);
        if (!extra.isEmpty())
            jcSetParam(*q_lower, QStringLiteral("pfilter"), filter);
        q_lower->Open();
        if (q_lower->RecordCount() > 0) {
            ds_lower = std::make_unique<TDataSource>();
            ds_lower->SetDataSet(q_lower.get());
            tv_lower->SetDataSource(ds_lower.get());
            tv_lower->LocateRow(QStringLiteral("BOOK_ID"), tv_lower->ValueAt(tv_lower->DataRow(0), QStringLiteral("BOOK_ID")));
            pnl_lower->show();
            b_ok->setEnabled(false);
            b_ok->setDefault(false);
            b_ok_lower->setDefault(true);
            tv_lower->setFocus();
            return;
        }
    }
    if (!feeCheck(code))
        return;
    accept(tv->ValueAt(row, QStringLiteral("BOOK_ID")).toInt(), tv->ValueAt(row, keyField).toString(),
           tv->ValueAt(row, QStringLiteral("K_JOGC_MEGNEVEZES")).toString(), 0);
}

void TJogcim_frm::b_ok_lowerClick()
{
    const int row = tv_lower->CurrentDataRow();
    if (row < 0)
        return;
    const QString code = tv_lower->ValueAt(row, QStringLiteral("K_JOGC_ID")).toString();
    if (!feeCheck(code))
        return;
    accept(tv_lower->ValueAt(row, QStringLiteral("BOOK_ID")).toInt(),
           tv_lower->ValueAt(row, keyField == QLatin1String("K_JOGC_ID") ? QStringLiteral("K_JOGC_ID")
                                                                         : QStringLiteral("BOOKING_CODE"))
               .toString(),
           tv_lower->ValueAt(row, QStringLiteral("K_JOGC_MEGNEVEZES")).toString(), 0);
}

void TJogcim_frm::b_cancel_lowerClick()
{
    pnl_lower->hide();
    b_ok->setEnabled(true);
    b_ok_lower->setDefault(false);
    b_ok->setDefault(true);
    tv->setFocus();
}

bool ChooseJogcim(QWidget *owner, QString &code, QString &name, int inOut, const QString &filter, int category,
                  TDataSet *dataSet, int &incSearchIndex, int &bookId)
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    if (!lookups)
        return false;
    const QString key = jcKeyField();
    const bool breakdown = key == QLatin1String("K_JOGC_ID");
    // Direct match: the typed code of a live title, without sub-titles to choose from.
    if (!code.isEmpty() && bookId == 0) {
        TDataSet *set = dataSet;
        if (!set) {
            TDataSource *source = lookups->GetInvbookDS(inOut, filter, category, 0);
            set = source ? source->DataSet() : nullptr;
        }
        const int count = set ? set->RecordCount() : 0;
        int found = -1;
        for (int i = 0; i < count; ++i)
            if (jcValue(set, i, key).toString() == code) {
                found = i;
                break;
            }
        while (found >= 0 && !jcValue(set, found, QStringLiteral("DELETED")).toString().isEmpty()) {
            ++found;
            if (found >= count || jcValue(set, found, key).toString() != code)
                found = -1;
        }
        if (found >= 0 && breakdown && code.size() == 3 && found + 1 < count) {
            const QString next = jcValue(set, found + 1, key).toString();
            if (next.startsWith(code) && next.size() > code.size())
                found = -1;
        }
        if (found >= 0) {
            code = jcValue(set, found, key).toString();
            name = jcValue(set, found, QStringLiteral("K_JOGC_MEGNEVEZES")).toString();
            bookId = jcValue(set, found, QStringLiteral("BOOK_ID")).toInt();
            set->SetRecNo(found + 1);
            return true;
        }
    }
    auto form = std::make_unique<TJogcim_frm>(owner ? owner : QApplication::activeWindow());
    form->breakdown = breakdown;
    form->inOut = inOut;
    form->category = category;
    form->filter = filter;
    form->keyField = key;
    TDataSource *upper = lookups->GetInvbookDS(inOut + 10, filter, category, breakdown ? 3 : 0);
    form->tv->SetDataSource(upper);
    const QString search = breakdown ? code.left(3) : code;
    bool located = false;
    if (!search.isEmpty() && upper && upper->DataSet())
        for (int i = 0; i < upper->DataSet()->RecordCount() && !located; ++i)
            if (jcValue(upper->DataSet(), i, key).toString().startsWith(search))
                located = form->tv->LocateRow(key, jcValue(upper->DataSet(), i, key));
    if (!located && upper && upper->DataSet() && upper->DataSet()->RecordCount() > 0)
        form->tv->LocateRow(QStringLiteral("BOOK_ID"), jcValue(upper->DataSet(), 0, QStringLiteral("BOOK_ID")));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    bookId = form->chosenBookId;
    code = form->chosenCode;
    name = form->chosenName;
    incSearchIndex = form->chosenIndex;
    if (dataSet && bookId > 0)
        for (int i = 0; i < dataSet->RecordCount(); ++i)
            if (jcValue(dataSet, i, QStringLiteral("BOOK_ID")).toInt() == bookId) {
                dataSet->SetRecNo(i + 1);
                break;
            }
    return true;
}
