# Files of src/payroll: add core files to gaji_core, window files to gaji_ui.
