-- The parts page of the preliminary statistics: the booking group types whose names
-- head its tyre and oil rows, and the base figures the parts-sales procedure answers
-- for the demo (revenue above cost on every sold row; the internal rows carry cost
-- only). The dealer types stay as the statistics parameters keep them.

INSERT INTO art_booking_group_type (id, code) VALUES (39001, 'G'), (39002, 'O');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('ART_BOOKING_GROUP_TYPE', 1, 39001, NULL, 'Gumiabroncsok', NULL),
    ('ART_BOOKING_GROUP_TYPE', 1, 39002, NULL, 'Olajok', NULL);

INSERT INTO bmi_seeded_output (procedure, output, value) VALUES
    ('BMI_PART_SALE', 'd1_netto', '4825000'), ('BMI_PART_SALE', 'd1_elabe', '3618750'),
    ('BMI_PART_SALE', 'd2_netto', '1240000'), ('BMI_PART_SALE', 'd2_elabe', '1054000'),
    ('BMI_PART_SALE', 'd3_netto', '860000'), ('BMI_PART_SALE', 'd3_elabe', '722400'),
    ('BMI_PART_SALE', 'd4_netto', '392000'), ('BMI_PART_SALE', 'd4_elabe', '321440'),
    ('BMI_PART_SALE', 'd5_netto', '0'), ('BMI_PART_SALE', 'd5_elabe', '0'),
    ('BMI_PART_SALE', 'd11_netto', '6930000'), ('BMI_PART_SALE', 'd11_elabe', '4851000'),
    ('BMI_PART_SALE', 'd12_netto', '415000'), ('BMI_PART_SALE', 'd12_elabe', '311250'),
    ('BMI_PART_SALE', 'd13_elabe', '684000'), ('BMI_PART_SALE', 'd14_elabe', '127500'),
    ('BMI_PART_SALE', 'd17_netto', '3275000'), ('BMI_PART_SALE', 'd17_elabe', '2456250'),
    ('BMI_PART_SALE', 'd18_elabe', '96000'), ('BMI_PART_SALE', 'd19_elabe', '43200'),
    ('BMI_PART_SALE', 'd22_netto', '1980000'), ('BMI_PART_SALE', 'd22_elabe', '1584000'),
    ('BMI_PART_SALE', 'd23_netto', '745000'), ('BMI_PART_SALE', 'd23_elabe', '521500'),
    ('BMI_PART_SALE', 'd24_netto', '510000'), ('BMI_PART_SALE', 'd24_elabe', '357000'),
    ('BMI_PART_SALE', 'd31_elabe', '210000'), ('BMI_PART_SALE', 'd39', '180000'),
    ('BMI_PART_SALE', 'd41', '95000'), ('BMI_PART_SALE', 'd42', '64000'),
    ('BMI_PART_SALE', 'd43', '118000'), ('BMI_PART_SALE', 'd44', '152000'),
    ('BMI_PART_SALE', 'd45', '240000'), ('BMI_PART_SALE', 'd48', '38650000');
