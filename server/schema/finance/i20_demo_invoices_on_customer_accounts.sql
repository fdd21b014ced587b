-- Every sales invoice of the demo stands on its customer's account as what the customer
-- owes, as an invoice the server writes does: a cash desk's or a bank statement's payment
-- on it then stands there beside it, linked by the amount paid. Loaded last, so every
-- area's invoices and their amounts to pay are in. The same rules as for a written invoice:
-- only a numbered sales invoice of a customer, no pro forma, no opening invoice and no
-- vehicle's opening cost of goods, and none that has its item already; an invoice in
-- another currency stands at its amount times its rate, rounded to the books' currency.
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id,
    invoice_document_guid, inv_id, inv_type_id, document_number, filing_number, order_number, document_date,
    payment_deadline_date, cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr,
    currency_iso_code, variable_symbol, record_create_site_code, record_create_user_id, record_create_date)
SELECT (SELECT coalesce(max(account_id), 0) FROM customer_account) +
           row_number() OVER (ORDER BY i.inv_id),
       '{CA-INV-' || i.inv_id || '}', i.cus_id, 1, 1, i.inv_guid, i.inv_id, i.inv_type_id, i.filing_prefix,
       i.filing_prefix, i.order_no, substr(i.create_date, 1, 10) || ' 00:00:00', i.deadline_date,
       CASE WHEN i.to_pay >= 0 THEN abs(v.home) ELSE 0 END, CASE WHEN i.to_pay >= 0 THEN 0 ELSE abs(v.home) END,
       CASE WHEN i.to_pay >= 0 THEN abs(i.to_pay) ELSE 0 END, CASE WHEN i.to_pay >= 0 THEN 0 ELSE abs(i.to_pay) END,
       coalesce(nullif(c.iso_code, ''), 'HUF'), i.variable_symbol,
       v.site,
       i.usr_id, coalesce(i.create_date, datetime('now'))
FROM invoice i
LEFT JOIN inv_type t ON t.inv_type_id = i.inv_type_id
LEFT JOIN currency c ON c.currency_id = coalesce(i.currency_id, 1)
JOIN (SELECT i2.inv_id,
             CASE WHEN i2.currency_id IS NOT NULL AND i2.currency_id <> 1
                  THEN round(coalesce(i2.to_pay, 0) * coalesce(nullif(i2.rate, 0), 1),
                             coalesce((SELECT h.dec FROM currency h WHERE h.currency_id = 1), 2))
                  ELSE coalesce(i2.to_pay, 0) END AS home,
             coalesce((SELECT min(s.telephely) FROM k_telephely s
                       WHERE s.status = 'E' AND cast(s.telephely AS INTEGER) = coalesce(i2.site_id, 0)),
                      (SELECT min(s.telephely) FROM k_telephely s WHERE s.status = 'E')) AS site
      FROM invoice i2) v ON v.inv_id = i.inv_id
WHERE i.cus_id IS NOT NULL AND coalesce(i.proforma, '') = '' AND coalesce(i.filing_prefix, '') <> ''
  AND '' || coalesce(i.in_out, t.in_out) = '2'
  AND coalesce(i.inv_type_id, 0) NOT IN (21, 22, 85, 86, 87)
  AND NOT EXISTS (SELECT 1 FROM customer_account a
                  WHERE a.inv_id = i.inv_id AND a.document_type_id = 1 AND a.customer_account_type_id = 1);
