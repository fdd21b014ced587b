-- The parts revenue's sales channels in the details (counter sales, the dealer types,
-- tyres and oils) and the parts costs are listed from the invoices and bank items the
-- parts report sums; their kept items go, and so do the report's seeded cost figures.
DELETE FROM bmi_detail_item WHERE family = 'parts_revenue' AND block IN (1, 2, 3, 4, 5, 13, 14);
DELETE FROM bmi_detail_item WHERE family = 'parts_cost';
DELETE FROM bmi_seeded_output WHERE procedure = 'BMI_PART_SALE' AND output IN ('d39', 'd41', 'd42', 'd43', 'd44',
    'd45');
