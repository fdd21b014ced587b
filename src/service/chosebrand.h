#pragma once
// The brand chooser of the main window's brand change: one of the brands of the
// session's site, or no brand at all (all brands).

#include "controls/zform.h"

class TChooserGrid;
class TDataSource;
class TZButton;

class Tchose_brand_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchose_brand_frm(QWidget *owner = nullptr);
    ~Tchose_brand_frm() override;

    TChooserGrid *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // Shows the brands with brandId focused (none selected for 0); sizes the window.
    void SetBrands(TDataSource *brands, int brandId);
    // BRAND_ID of the focused row when exactly one row is selected, else 0.
    int ChosenBrandId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;
};

// Shows the chooser over the active window. True when the user confirmed: brandId is
// then the chosen brand, or 0 for none (nothing or several rows selected). False on
// cancel, brandId unchanged.
bool Open_brand_chose(int &brandId);
