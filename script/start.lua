Main()
