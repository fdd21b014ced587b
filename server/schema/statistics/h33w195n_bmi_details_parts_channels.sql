-- The parts revenue's sales channels in the details (counter sales, the dealer types,
-- tyres and oils) are listed from the invoices the parts report sums; their kept items go.
DELETE FROM bmi_detail_item WHERE family = 'parts_revenue' AND block IN (1, 2, 3, 4, 5, 13, 14);
