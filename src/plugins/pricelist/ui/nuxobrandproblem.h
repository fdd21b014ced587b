#pragma once
// Asked during an import when the price list's make cannot be settled by itself: the user picks
// one make, either among the candidates found or, without any, among all makes in use. On OK the
// array's first flag holds the position of the chosen make within the array.

#include "controls/zform.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ade {
class TADArray;
}

namespace nuxo {

class TZABrandProblem : public TZForm
{
    Q_OBJECT
public:
    explicit TZABrandProblem(QWidget *owner = nullptr);

    // The array is not owned; an empty one is filled with every make that is neither deleted
    // nor from the service.
    void SetBrandArray(ade::TADArray *brands);
    // 1 no candidate, 2 several.
    int Mode() const { return m_mode; }
    QListWidget *BrandList() const { return m_list; }

private:
    void SetMode(int mode);
    void LoadAllBrands();
    void FillList();
    void BrandListClick();
    void OkBtnClick();

    ade::TADArray *m_brands = nullptr;
    int m_mode = 0;
    QLabel *m_problem = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace nuxo
