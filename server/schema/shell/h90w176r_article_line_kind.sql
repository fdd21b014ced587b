-- A voucher line of kind 1 is an article line: a sale on the counter, a receipt on a
-- supplier's invoice. Its name was seeded as "Bevételezés", so the counter offered a sale's
-- lines as receipts; it reads as the lists name such a line.
UPDATE code_list SET description = 'Cikk' WHERE list_name = 'move_temp_type' AND item_id = 1;
