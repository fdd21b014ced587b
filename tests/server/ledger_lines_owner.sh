#!/bin/sh
# Fails where a statement of the server outside the ledger lines' writer makes a ledger line:
# an insert into the ledger's or the staging tray's lines, a generic row insert into them, or a
# new line's key taken from their sequence. Such a line would miss its account's id, its
# customer or its VAT type, which the writer gives every line as it is made.
set -eu
src="${1:?server source folder}"
owner="accounting/ledgerlines.cpp"
table='(tmp_)?fkv_forgalom([^_a-z0-9]|$)'
pattern="((insert|replace)([[:space:]]+or[[:space:]]+[a-z]+)?[[:space:]]+into[[:space:]]+$table)|(insertRow\\(.*\"$table)|(nextKeys?\\([^)]*\"$table)"
status=0
for file in $(cd "$src" && grep -rliE "$pattern" --include='*.cpp' --include='*.h' --include='*.sql' .); do
    rel="${file#./}"
    [ "$rel" = "$owner" ] && continue
    echo "$rel makes ledger lines outside their writer:"
    (cd "$src" && grep -niE "$pattern" "$rel")
    status=1
done
exit $status
