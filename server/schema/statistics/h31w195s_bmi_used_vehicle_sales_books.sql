-- The used-vehicle sales tables (salon and reseller rows, their subtotals and the grand
-- total) are computed from the period's used-vehicle invoices, the other income rows
-- (but the subcontracted repairs C11 and the shared parts margin C16) and their total
-- from the lines booked to their categories; their seeded figures go.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_UCAR_SALE' AND output LIKE 'pC%\_%' ESCAPE '\' AND (
    CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 1 AND 10
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) IN (12, 13, 14, 15, 17, 19));
