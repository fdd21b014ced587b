#!/bin/sh
# Fails where a statement of the server outside the invoice's own routines inserts, updates or
# deletes an invoice or its lines. The owners are the core files below.
set -eu
src="${1:?server source folder}"
owners="core/invoicewriter.cpp core/invoicechanges.cpp core/invoicemarks.cpp"
pattern='(insert[[:space:]]+into|update|delete[[:space:]]+from|delete)[[:space:]]+(invoice|inv_item)([^_a-z0-9]|$)'
status=0
for file in $(cd "$src" && grep -rliE "$pattern" --include='*.cpp' --include='*.h' --include='*.sql' .); do
    rel="${file#./}"
    case " $owners " in
    *" $rel "*) ;;
    *)
        echo "$rel writes invoice rows outside the invoice's routines:"
        (cd "$src" && grep -niE "$pattern" "$rel")
        status=1
        ;;
    esac
done
exit $status
