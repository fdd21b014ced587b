-- The deposit invoices of ELO (a repair order's or a buyer's deposit, a debtor deposit) print
-- on the invoice layout the other deposit prefixes take: without one the print stops asking
-- for the prefix's default layout.
UPDATE prefix SET default_format_id = 6301 WHERE prefix_value = 'ELO' AND default_format_id IS NULL;
