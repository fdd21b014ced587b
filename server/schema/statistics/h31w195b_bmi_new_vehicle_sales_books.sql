-- The new-vehicle sales tables (category rows and their totals) are computed from the
-- period's deals and final invoices; their seeded figures go.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_NCAR_SALE' AND output LIKE 'pB%\_%' ESCAPE '\' AND (
    CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 1 AND 13
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 15 AND 28
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 30 AND 43
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) BETWEEN 45 AND 55
    OR CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) IN (57, 64, 77));
