-- What a foreign-currency invoice asks for is in its own currency, as its gross: the
-- prints, the cash desk (which values it at the invoice's rate) and the amount in words
-- read it so. Invoices that stored their forint value there get their currency's gross.
UPDATE invoice SET to_pay = nvl(curr_netto, 0) + nvl(curr_vat, 0)
 WHERE nvl(currency_id, 1) <> 1 AND nvl(rate, 1) NOT IN (0, 1) AND curr_netto IS NOT NULL AND to_pay IS NOT NULL
   AND abs(to_pay - (nvl(curr_netto, 0) + nvl(curr_vat, 0))) > 0.005
   AND (abs(to_pay - (nvl(inv_value, 0) + nvl(tax_value, 0))) < 0.005
        OR abs(to_pay - round((nvl(curr_netto, 0) + nvl(curr_vat, 0)) * rate, 0)) < 0.005);
