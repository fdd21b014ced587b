#!/bin/sh
# Fails where a statement of the server outside the invoice's own routines inserts, updates or
# deletes an invoice or its lines. The owners are the core files below; the legacy call sites
# still writing on their own stand on the second list with why, and that list only shrinks.
set -eu
src="${1:?server source folder}"
owners="core/invoicewriter.cpp core/invoicechanges.cpp core/invoicemarks.cpp"
# Legacy writers not moved yet:
#  invoicing/area_invoicing.cpp     the sales writer's sums, lines and cancellation marks
#  masterdata/area_isdoc.cpp        the ISDOC writer's sums
#  parts/area_supplierinvoice.cpp   the supplier-invoice writer and its cancellation
#  repairorder/area_workform_invoicing.cpp  the workshop writer's lines, sums and credit
legacy="invoicing/area_invoicing.cpp
masterdata/area_isdoc.cpp parts/area_supplierinvoice.cpp
repairorder/area_workform_invoicing.cpp"
pattern='(insert[[:space:]]+into|update|delete[[:space:]]+from|delete)[[:space:]]+(invoice|inv_item)([^_a-z0-9]|$)'
status=0
for file in $(cd "$src" && grep -rliE "$pattern" --include='*.cpp' --include='*.h' --include='*.sql' .); do
    rel="${file#./}"
    case " $(echo $owners $legacy) " in
    *" $rel "*) ;;
    *)
        echo "$rel writes invoice rows outside the invoice's routines:"
        (cd "$src" && grep -niE "$pattern" "$rel")
        status=1
        ;;
    esac
done
exit $status
