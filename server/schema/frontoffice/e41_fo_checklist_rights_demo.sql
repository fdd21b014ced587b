-- The demo's administrator works with the vehicle health checklists too, so that the
-- Service menu offers the checklist search.
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000523', 'checklist_view'),
    ('2b7e1a40-0000-4000-8000-000000000523', 'checklist_edit');
