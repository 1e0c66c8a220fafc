inherited BrokenStoredForm: TBrokenStoredForm
  inherited Header: TStoredBox
    Caption = 'Broken header'
  end
  object Extra: TStoredBox
    Colour = clRed
  end
end
