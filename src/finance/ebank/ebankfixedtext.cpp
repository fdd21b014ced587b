/*
 * Builds and runs the modal dialog that adds or changes one fixed statement text together with its
 * booking title. In mode "U" the constructor fills the fields from the caller's row. After that a
 * title arrives through ChooseTitle, started by the button or by leaving the code field, and is
 * kept as m_bookId. Save writes only with a positive id and picks the insert or the modifying
 * procedure by m_mode. The dialog is accepted only when that call ended without an exception.
 */
#include "finance/ebank/ebankfixedtext.h"

#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "finance/ebank/ebanktexts.h"
#include "finance/statements/bankentry.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A null row and an unknown column both give an empty string, which the toInt() calls of the
// constructor turn into 0.
QString fxValue(const TDataSet *row, const char *field)
{
    const TField *f = row ? row->FindField(QLatin1String(field)) : nullptr;
    return f ? f->AsString() : QString();
}

QLineEdit *fxLine(QWidget *owner, const char *name, int maxLength, bool readOnly)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

TFrm_ebank_konst_jogc::TFrm_ebank_konst_jogc(QWidget *owner, const QString &mode, const TDataSet *row)
    : TZForm(owner), m_mode(mode)
{
    setObjectName(QStringLiteral("Frm_ebank_konst_jogc"));
    setWindowTitle(EbankText(1011978, "Bank kivonat fix jogcím szerkesztő"));
    // m_titles stays null when the module or its data source is not there. The data set is only
    // borrowed: the dialog never deletes it.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *titles = lists->GetInvbookDS(0, QStringLiteral("0"), 4, 0))
            m_titles = titles->DataSet();
    e_KONST_STR = fxLine(this, "e_KONST_STR", 200, false);
    jogcim_choi = fxLine(this, "jogcim_choi", 20, false);
    jogcim_nev = fxLine(this, "jogcim_nev", 60, true);
    jogcim_nev->setFocusPolicy(Qt::NoFocus);
    e_ugyintezo = fxLine(this, "e_ugyintezo", 100, true);
    e_ugyintezo->setFocusPolicy(Qt::NoFocus);
    e_last_mode = fxLine(this, "e_last_mode", 30, true);
    e_last_mode->setFocusPolicy(Qt::NoFocus);
    jogcim_btn = new QPushButton(QStringLiteral("..."), this);
    jogcim_btn->setObjectName(QStringLiteral("jogcim_btn"));
    jogcim_btn->setAutoDefault(false);
    // Without a focus policy a click leaves the focus in the code field, so the click itself does
    // not set off CodeExit beside ChooseTitle.
    jogcim_btn->setFocusPolicy(Qt::NoFocus);
    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    // The empty entry must stay first: index 0 is the fallback for a row whose bank is not in the
    // list.
    bankComboBox->addItem(QString(), 0);
    FillOwnAccountChoice(bankComboBox, QString());
    bankComboBox->setVisible(false);

    auto *grid = new QGridLayout;
    l_konst_str = DeskLabel(EbankText(9980036, "Kivonaton lévő fix közlemény szövege"), e_KONST_STR);
    grid->addWidget(l_konst_str, 0, 0);
    grid->addWidget(e_KONST_STR, 0, 1, 1, 3);
    grid->addWidget(DeskLabel(EbankText(9980037, "Kapcsolódó jogcim kód"), jogcim_choi), 1, 0);
    grid->addWidget(jogcim_choi, 1, 1);
    grid->addWidget(jogcim_btn, 1, 2);
    grid->addWidget(jogcim_nev, 1, 3);
    grid->addWidget(DeskLabel(EbankText(9980038, "Rögzítő ügyintéző"), e_ugyintezo), 2, 0);
    grid->addWidget(e_ugyintezo, 2, 1, 1, 3);
    grid->addWidget(DeskLabel(EbankText(9980039, "Utolsó módosítás"), e_last_mode), 3, 0);
    grid->addWidget(e_last_mode, 3, 1, 1, 3);
    okBtn = new QPushButton(EbankText(-102, "&Rendben"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    okBtn->setDefault(true);
    cancelBtn = new QPushButton(EbankText(-103, "&Mégsem"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);
    resize(640, 220);

    if (m_mode == QLatin1String("U") && row) {
        m_id = fxValue(row, "KONST_JOGC_ID").toInt();
        e_KONST_STR->setText(fxValue(row, "KONST_STR"));
        jogcim_choi->setText(fxValue(row, "booking_code"));
        m_bookId = fxValue(row, "book_id").toInt();
        // findData gives -1 for an unknown bank, and qMax turns that into 0, the empty entry.
        bankComboBox->setCurrentIndex(qMax(0, bankComboBox->findData(fxValue(row, "BANK_ID").toInt())));
        e_ugyintezo->setText(fxValue(row, "cus_name"));
        e_last_mode->setText(fxValue(row, "LAST_MODE"));
        jogcim_nev->setText(fxValue(row, "description").left(60));
    }
    jogcim_choi->installEventFilter(this);
    connect(jogcim_btn, &QPushButton::clicked, this, [this] { ChooseTitle(); });
    connect(okBtn, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the id, the code and the name in one step; 0 with two empty strings clears the title.
void TFrm_ebank_konst_jogc::takeTitle(int bookId, const QString &code, const QString &name)
{
    m_bookId = bookId;
    jogcim_choi->setText(code);
    jogcim_nev->setText(name.left(60));
}

bool TFrm_ebank_konst_jogc::ChooseTitle()
{
    // The chooser works on local copies, started from the typed code and the present id, so the
    // fields change only through takeTitle.
    QString code = jogcim_choi->text().trimmed(), name;
    int index = 0, bookId = m_bookId;
    if (ChooseJogcim(this, code, name, 0, QStringLiteral("0"), 4, m_titles, index, bookId) && bookId > 0) {
        takeTitle(bookId, code, name);
        return true;
    }
    // A cancelled chooser, or a choice without a positive id, drops the former title too. Save
    // then refuses until a title is chosen.
    takeTitle(0, QString(), QString());
    return false;
}

void TFrm_ebank_konst_jogc::CodeExit()
{
    // A title already held is not asked for again; the chooser opens only while the id is 0 or
    // less.
    if (m_bookId <= 0)
        ChooseTitle();
    l_konst_str->setVisible(!BookingTitleField(m_titles, m_bookId, "szlat_valaszthat").isEmpty() ||
                            m_bookId <= 0);
    // This is also the path after a cancelled chooser, which has just emptied the code: the
    // warning comes and the focus returns to the field.
    if (jogcim_choi->text().trimmed().isEmpty()) {
        AppMessageDlg(EbankText(1005396, "Jogcím megadása kötelező!"), mtWarning, mbOK);
        jogcim_choi->setFocus();
    }
}

// The check is queued so that the focus change is complete before a chooser or message box opens.
// The modal test keeps it quiet when such a window, and not this dialog, is the reason for the
// lost focus. The event itself goes on to the base class.
bool TFrm_ebank_konst_jogc::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving towards "&Mégsem" is leaving the dialog: nothing to check then.
    if (watched == jogcim_choi && event->type() == QEvent::FocusOut && isVisible() &&
        QApplication::focusWidget() != cancelBtn && QApplication::activeModalWidget() == this)
        QMetaObject::invokeMethod(this, [this] { CodeExit(); }, Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

bool TFrm_ebank_konst_jogc::Save()
{
    // Text alone is not enough: a code typed while m_bookId is still 0 is refused as well, since
    // the server gets the id beside the code.
    if (jogcim_choi->text().trimmed().isEmpty() || m_bookId <= 0) {
        AppMessageDlg(EbankText(1005396, "Jogcím megadása kötelező!"), mtWarning, mbOK);
        jogcim_choi->setFocus();
        return false;
    }
    QList<QPair<QString, QVariant>> params;
    // Only a change passes the row's key; an insert goes without one.
    if (m_mode == QLatin1String("U"))
        params.append({QStringLiteral("PKONST_JOGC_ID"), m_id});
    // The hidden bank stays out: the text names the title on every account's statements.
    params += {{QStringLiteral("pKONST_STR"), e_KONST_STR->text()},
               {QStringLiteral("pbook_id"), m_bookId},
               {QStringLiteral("pbooking_code"), jogcim_choi->text().trimmed()},
               {QStringLiteral("pBANK_ID"), QVariant()}};
    try {
        qiro::masterdata::RunRegisterProc(m_mode == QLatin1String("U") ? QStringLiteral("mode_EBANK_KONST_JOGC")
                                                                        : QStringLiteral("insert_EBANK_KONST_JOGC"),
                                          params);
    } catch (const std::exception &e) {
        // False keeps the dialog open with the user's input, because the okBtn handler accepts
        // only on true.
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// The row is read only while the dialog is constructed. Cancelling gives false.
bool EditFixedBookingTitle(const QString &mode, QWidget *owner, const TDataSet *row)
{
    TFrm_ebank_konst_jogc w(owner ? owner : QApplication::activeWindow(), mode, row);
    return w.exec() == QDialog::Accepted;
}
