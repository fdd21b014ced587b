#pragma once
// Small helpers shared by the server manager's windows.

class QLineEdit;

namespace qiro::detail {
// Entering the edit (by key or mouse) selects its whole text.
void SelectAllOnEnter(QLineEdit *edit);
} // namespace qiro::detail
