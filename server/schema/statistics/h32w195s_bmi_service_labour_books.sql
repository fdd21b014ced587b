-- The labour of the customer-paid and insurance-paid rows of both workshops (net, repair
-- orders, sold and productive hours) is computed from the period's service invoices; their
-- seeded figures go. The labour costs stay seeded with the other figures.
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_SERVICE' AND output IN (
    'f1_netto', 'f1_count', 'f1_invtime', 'f1_prodtime', 'f2_netto', 'f2_count', 'f2_invtime', 'f2_prodtime',
    'f3_netto', 'f3_count', 'f3_invtime', 'f3_prodtime', 'g1_netto', 'g1_count', 'g1_invtime', 'g1_prodtime',
    'g2_netto', 'g2_count', 'g2_invtime', 'g2_prodtime');
