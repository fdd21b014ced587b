-- The used-vehicle sales tables (salon and reseller rows, their subtotals and the grand
-- total) are computed from the period's used-vehicle invoices; their seeded figures go.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_UCAR_SALE' AND output LIKE 'pC%\_%' ESCAPE '\' AND (
    CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 1 AND 9
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) = 19);
