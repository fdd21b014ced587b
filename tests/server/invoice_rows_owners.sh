#!/bin/sh
# Fails where a statement of the server outside the invoice's own routines inserts, updates or
# deletes an invoice or its lines. The owners are the core files below; the legacy call sites
# still writing on their own stand on the second list with why, and that list only shrinks.
set -eu
src="${1:?server source folder}"
owners="core/invoicewriter.cpp core/invoicechanges.cpp"
# Legacy writers not moved yet:
#  core/accountingtray.cpp       the advance's end_inv_id set when a deduction is staged
#  core/invoicepayments.cpp      what is paid on an invoice (paid_value) from cash and bank
#  documents/area_voucherprint.cpp  the print count and the transmission state
#  fleet/area_rentalcontract.cpp    a rental invoice's link to its contract
#  invoicing/area_cashdeskdocs.cpp  the cash desk's invoices' payment and sums
#  invoicing/area_openinvoices.cpp  the opening invoices' writer and change
#  shell/area_globaldata.cpp        the invoice search's agent, project and booking title
#  vehicles/area_vehiclesales.cpp   the vehicle desk's invoice link
legacy="core/accountingtray.cpp core/invoicepayments.cpp documents/area_voucherprint.cpp
fleet/area_rentalcontract.cpp invoicing/area_cashdeskdocs.cpp
invoicing/area_openinvoices.cpp
shell/area_globaldata.cpp vehicles/area_vehiclesales.cpp"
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
