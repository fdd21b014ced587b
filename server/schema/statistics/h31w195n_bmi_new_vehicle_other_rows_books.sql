-- The new-vehicle report's sales to resellers and of other makes (B58, B59, B61 to B63),
-- its other sales and incomes (B66 to B77), the costs the departments' documents show
-- with their totals and the trade's profit (B78, B79, B82 to B84, B88 to B92, B94, B97 to
-- B99), the new-vehicle stock (B100 to B102) and the vehicles sold by no salesman (B104)
-- are computed from the deals, their invoices, the cost invoices, bank items, internal
-- vouchers and the vehicles' purchase documents; their seeded figures go.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_NCAR_SALE' AND output LIKE 'pB%\_%' ESCAPE '\' AND
    CAST(substr(output, 3, instr(output, '_') - 3) AS INTEGER) IN (58, 59, 61, 62, 63, 66, 67, 68, 69, 70, 71,
    72, 73, 74, 75, 76, 77, 78, 79, 82, 83, 84, 88, 89, 90, 91, 92, 94, 97, 98, 99, 100, 101, 102, 104);
