-- The sales channels of the parts statistics (counter, dealer types, tyres, oils) are
-- computed from the period's buyer invoices; their seeded figures go.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_PART_SALE' AND (output LIKE 'd1\_%' ESCAPE '\'
    OR output LIKE 'd2\_%' ESCAPE '\' OR output LIKE 'd3\_%' ESCAPE '\' OR output LIKE 'd4\_%' ESCAPE '\'
    OR output LIKE 'd5\_%' ESCAPE '\' OR output LIKE 'd22\_%' ESCAPE '\' OR output LIKE 'd23\_%' ESCAPE '\');
