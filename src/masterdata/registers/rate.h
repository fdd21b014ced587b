#pragma once
// The exchange-rate register "Árfolyam": the rates of a day or a period per foreign
// currency (central, accounting and VAT price in the own currency), a rate per
// currency and day, corrected only while no issued invoice uses it, never deleted;
// on Czech and Slovak installations the import of the national bank's rate files.

#include "masterdata/register/masterregister.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

class Trate_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Trate_frm(QWidget *owner = nullptr);

    QDateEdit *rdateedit = nullptr;
    QDateEdit *RDate_ig = nullptr; // its lowest date reads as empty
    QComboBox *cb_currency = nullptr;
    TZButton *btn_search = nullptr;
    QWidget *p_import = nullptr;
    QLineEdit *e_url = nullptr;
    QLineEdit *fne_file = nullptr;
    TZButton *btn_download = nullptr;
    TZButton *btn_import = nullptr;
    TZButton *btn_import_sk = nullptr;

    // Whether the to-date is set.
    bool HasToDate() const;
    void SetToDate(const QDate &date); // a null date empties it
    void btn_searchClick();
    bool fne_fileExit();
    void btn_importClick();
    void btn_downloadClick();
    void btn_import_skClick();

    // Where the download goes (tests set it; empty: the user is asked).
    static std::function<QString(const QString &proposed)> &SaveFileChooser();

protected:
    // After a download: the file becomes the import file and the address is kept;
    // false (said) when the file is not there.
    bool TakeDownloadedFile(const QString &target, const QString &url);
    // Enter in the filter searches.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Trate_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Trate_insupd_frm(QWidget *owner = nullptr);
    // Reopens the currency list for the dialog's date and keeps the chosen currency.
    void curr_open();
    // The currency register as chooser from the given currency; another choice becomes
    // the dialog's currency.
    void chooseCurrency(int fromId);

protected:
    // Leaving the currency without one (not towards Cancel or the date) asks for it.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace qiro::masterdata {
const TRegisterDef &RateRegister();
} // namespace qiro::masterdata

// The register as chooser (no right needed): the chosen rate id, or the given one.
int ChooseRate(int rateId, bool allowNew, bool allowModify, bool flag = false);
bool EditRate(int rateId, int mode, int &savedId, double vatPrice, double accountPrice, double centralPrice,
              int currencyId, const QDate &date, const QString &isoCode);
