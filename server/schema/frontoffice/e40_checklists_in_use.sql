-- The dealership uses the vehicle health checklists: the Service menu offers the checklist
-- search and the repair order its checklist button.
UPDATE system_params SET flag = 'y' WHERE code = 'checklists_enabled';
