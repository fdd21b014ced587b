-- The demo computer's printer assignments named printers that no workstation has, so
-- every voucher, invoice and order printed there was refused as going to a printer that
-- is not installed. The demo assigns none: its prints go to the workstation's default.
DELETE FROM printer_assignment
 WHERE computer_name = 'DEMO-PC' AND printer_name IN ('Számla nyomtató', 'Munkalap nyomtató');
