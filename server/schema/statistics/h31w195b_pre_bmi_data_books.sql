-- The preliminary statistics are computed and kept from the period's invoices; the
-- seeded id they answered goes.
DELETE FROM bmi_seeded_output WHERE procedure = 'PRE_BMI_DATA';
