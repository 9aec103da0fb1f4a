// Master-data windows.
